#pragma once

#include <string>
#include <string_view>

namespace honokaze {

// SHA-256 (FIPS 180-4), by which the maker's record knows a file it wrote from one changed
// since.
class Sha256 {
public:
    // The digest as 64 lower-case hexadecimal digits.
    static std::string hex(std::string_view bytes);
};

}  // namespace honokaze
