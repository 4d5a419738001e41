/*
 * Decodes code page 932 through one iconv descriptor, opened in the constructor, reset before each
 * text and closed in the destructor. Since decode() changes the descriptor's state although it is
 * const, one object cannot serve two threads at once.
 */
#include "IconvCp932Decoder.h"

#include <stdexcept>
#include <vector>

namespace honokaze::fuzz {

IconvCp932Decoder::IconvCp932Decoder() : descriptor_(iconv_open("WCHAR_T", "CP932")) {
    if (descriptor_ == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("iconv has no CP932");
    }
}

IconvCp932Decoder::~IconvCp932Decoder() {
    iconv_close(descriptor_);
}

std::optional<std::wstring> IconvCp932Decoder::decode(std::string_view bytes) const {
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);  // a fresh start for each text
    std::string in(bytes);
    // One wide character per input byte is enough room; the extra one keeps the buffer non-empty
    // for empty input.
    std::vector<wchar_t> out(in.size() + 1);
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = reinterpret_cast<char*>(out.data());
    std::size_t outLeft = out.size() * sizeof(wchar_t);
    if (iconv(descriptor_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    // outLeft counts unused bytes, so the difference is what iconv wrote.
    return std::wstring(out.data(), (out.size() * sizeof(wchar_t) - outLeft) / sizeof(wchar_t));
}

}  // namespace honokaze::fuzz
