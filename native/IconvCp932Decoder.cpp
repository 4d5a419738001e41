#include "native/IconvCp932Decoder.h"

#include <iconv.h>

#include <cstddef>
#include <stdexcept>

namespace honokaze {

namespace {

iconv_t handle(void* converter) {
    return static_cast<iconv_t>(converter);
}

}  // namespace

IconvCp932Decoder::IconvCp932Decoder() : converter_(iconv_open("WCHAR_T", "CP932")) {
    if (handle(converter_) == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("the C library has no CP932 converter (iconv)");
    }
}

IconvCp932Decoder::~IconvCp932Decoder() {
    iconv_close(handle(converter_));
}

std::optional<std::wstring> IconvCp932Decoder::decode(std::string_view bytes) const {
    iconv(handle(converter_), nullptr, nullptr, nullptr, nullptr);  // a fresh start
    // Every CP932 character is one or two bytes and gives one wide character: the text is
    // written in place, with no copy of a large file's bytes or characters.
    std::wstring text(bytes.size(), L'\0');
    // iconv takes char* for what it only reads.
    char* inAt = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* outAt = reinterpret_cast<char*>(text.data());
    std::size_t outLeft = text.size() * sizeof(wchar_t);
    if (iconv(handle(converter_), &inAt, &inLeft, &outAt, &outLeft) ==
        static_cast<std::size_t>(-1)) {
        return std::nullopt;  // EILSEQ, or EINVAL for a lead byte at the end
    }
    text.resize(text.size() - outLeft / sizeof(wchar_t));
    return text;
}

}  // namespace honokaze
