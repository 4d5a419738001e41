// Code page 932 for the poems file on the host: glibc's iconv table.

#include <optional>
#include <string>
#include <string_view>

#include "native/IconvCp932Decoder.h"
#include "native/Utf8.h"
#include "tools/make_installation/PoemText.h"

namespace honokaze {

std::optional<std::string> PoemText::fromCp932(std::string_view bytes) {
    const std::optional<std::wstring> text = IconvCp932Decoder().decode(bytes);
    if (!text) {
        return std::nullopt;
    }
    return Utf8::ofWide(*text);
}

}  // namespace honokaze
