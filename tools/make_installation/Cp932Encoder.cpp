#include "tools/make_installation/Cp932Encoder.h"

#include <iconv.h>

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "native/Utf8.h"

namespace honokaze {

namespace {

iconv_t handle(void* converter) {
    return static_cast<iconv_t>(converter);
}

}  // namespace

Cp932Encoder::Cp932Encoder() : converter_(iconv_open("CP932", "UTF-8")) {
    if (handle(converter_) == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("iconv has no converter from UTF-8 to CP932");
    }
}

Cp932Encoder::~Cp932Encoder() {
    iconv_close(handle(converter_));
}

std::optional<std::string> Cp932Encoder::encode(std::u32string_view text) const {
    std::string input = Utf8::encode(text);
    // Two bytes per character at most; the extra room keeps an empty text well-defined.
    std::vector<char> output(input.size() * 2 + 4);
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();

    iconv(handle(converter_), nullptr, nullptr, nullptr, nullptr);
    // A count above zero means characters were replaced rather than converted.
    const std::size_t replaced = iconv(handle(converter_), &in, &inLeft, &out, &outLeft);
    if (replaced != 0 || inLeft != 0) {
        return std::nullopt;
    }
    return std::string(output.data(), output.size() - outLeft);
}

}  // namespace honokaze
