#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/data/TextDecoder.h"

namespace honokaze::win32 {

// Shift-JIS (code page 932, with the Windows extensions) to wide characters through
// MultiByteToWideChar, refusing bytes that are not valid in the code page.
class Cp932Decoder final : public TextDecoder {
public:
    std::optional<std::wstring> decode(std::string_view bytes) const override;
};

}  // namespace honokaze::win32
