// Code page 932 for the poems file on Windows: the system's own table, as the program reads.

#include <optional>
#include <string>
#include <string_view>

#include "native/Utf8.h"
#include "tools/make_installation/PoemText.h"
#include "win32/data/Cp932Decoder.h"

namespace honokaze {

std::optional<std::string> PoemText::fromCp932(std::string_view bytes) {
    const std::optional<std::wstring> text = win32::Cp932Decoder().decode(bytes);
    if (!text) {
        return std::nullopt;
    }
    return Utf8::ofWide(*text);
}

}  // namespace honokaze
