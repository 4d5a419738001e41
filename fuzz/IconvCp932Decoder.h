#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

#include "data/TextDecoder.h"

namespace honokaze::fuzz {

// Code page 932 through glibc's iconv, the table-based opinion the hand decoder is compared with.
// One conversion descriptor for the fuzzer's whole run.
class IconvCp932Decoder final : public TextDecoder {
public:
    IconvCp932Decoder();
    ~IconvCp932Decoder() override;
    IconvCp932Decoder(const IconvCp932Decoder&) = delete;
    IconvCp932Decoder& operator=(const IconvCp932Decoder&) = delete;

    std::optional<std::wstring> decode(std::string_view bytes) const override;

private:
    iconv_t descriptor_;
};

}  // namespace honokaze::fuzz
