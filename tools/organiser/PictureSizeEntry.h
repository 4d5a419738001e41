#pragma once

#include <optional>
#include <string_view>

#include "tools/make_installation/PictureSize.h"

namespace honokaze {

// The picture size as the organiser types it: two whole numbers (half- or full-width digits)
// that make a size the maker takes and the program shows (PictureSize::fits).
class PictureSizeEntry {
public:
    static std::optional<PictureSize> read(std::wstring_view width, std::wstring_view height);
};

}  // namespace honokaze
