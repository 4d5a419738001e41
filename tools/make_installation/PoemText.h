#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace honokaze {

// The lines of a poems file in UTF-8, whatever a Windows editor saved it as: UTF-8 with or
// without its byte order mark, UTF-16 with its mark or told by its NUL bytes, or code page 932
// (Notepad's ANSI on a Japanese Windows). A file that is not UTF-8 as a whole is read in the
// form more of its lines read in, so that one broken line does not turn every other one.
class PoemText {
public:
    struct Line {
        std::string text;  // UTF-8; the bytes as they stand when the line does not read
        bool readable = true;
    };

    // The lines, split at LF with a CR before it dropped. cp932 is set when the file was read
    // as code page 932. Throws InstallationError naming the file for UTF-16 that is not
    // well-formed.
    static std::vector<Line> lines(std::string_view bytes, const std::string& fileName,
                                   bool& cp932);

private:
    // A line of code page 932 in UTF-8, by the platform's own table; nothing when it is not
    // valid there.
    static std::optional<std::string> fromCp932(std::string_view bytes);
};

}  // namespace honokaze
