#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/data/TextDecoder.h"

namespace honokaze {

// Code page 932 to wide characters through the C library's iconv ("CP932", the Windows form of
// Shift-JIS), refusing bytes that are not valid in it. glibc's table refuses a few single bytes
// (0x80, 0xA0, 0xFD to 0xFF) that Windows maps to private characters; no frame file should
// hold them. One converter per object.
class IconvCp932Decoder final : public TextDecoder {
public:
    // Throws std::runtime_error when the C library has no CP932 converter.
    IconvCp932Decoder();
    ~IconvCp932Decoder() override;
    IconvCp932Decoder(const IconvCp932Decoder&) = delete;
    IconvCp932Decoder& operator=(const IconvCp932Decoder&) = delete;

    std::optional<std::wstring> decode(std::string_view bytes) const override;

private:
    void* converter_;  // iconv_t, kept out of the header
};

}  // namespace honokaze
