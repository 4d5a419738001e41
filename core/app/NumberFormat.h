#pragma once

#include <string>

namespace honokaze {

// How the user's locale writes numbers; the window reads it from the system.
struct NumberFormat {
    std::wstring decimalSeparator = L".";
    std::wstring negativeSign = L"-";
    std::wstring positiveSign = L"+";
};

}  // namespace honokaze
