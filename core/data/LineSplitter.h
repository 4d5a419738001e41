#pragma once

#include <string_view>
#include <vector>

namespace honokaze {

// Splits frame-file bytes into lines. CR LF is the line end the installation writes; a lone
// CR or a lone LF also ends a line, so a file saved by another editor still reads line by line.
// A line end after the last line adds no empty line; an empty text has no lines.
class LineSplitter {
public:
    static std::vector<std::string_view> split(std::string_view text);
    // The same over decoded text.
    static std::vector<std::wstring_view> split(std::wstring_view text);
};

}  // namespace honokaze
