#pragma once

#include "core/app/NumberFormat.h"

namespace honokaze::win32 {

// How the user's locale writes numbers, as set in the system's regional settings.
class LocaleNumberFormat {
public:
    static NumberFormat user();
};

}  // namespace honokaze::win32
