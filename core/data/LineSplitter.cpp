/*
 * Cuts text into lines in one forward scan, with one template serving both raw bytes and decoded
 * text. The lines are views into the caller's text, so that text must outlive them.
 */
#include "core/data/LineSplitter.h"

#include <cstddef>

namespace honokaze {

namespace {

template <typename Char>
std::vector<std::basic_string_view<Char>> splitLines(std::basic_string_view<Char> text) {
    // The final 0 only ends the array for find_first_of; a NUL in the text stays inside its line.
    constexpr Char kLineEnds[] = {Char('\r'), Char('\n'), Char(0)};
    std::vector<std::basic_string_view<Char>> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of(kLineEnds, start);
        if (end == std::basic_string_view<Char>::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // Takes CR LF as one line end: "a\r\n\nb" gives "a", an empty line and "b".
        if (text[end] == Char('\r') && start < text.size() && text[start] == Char('\n')) {
            ++start;
        }
    }
    return lines;
}

}  // namespace

std::vector<std::string_view> LineSplitter::split(std::string_view text) {
    return splitLines(text);
}

std::vector<std::wstring_view> LineSplitter::split(std::wstring_view text) {
    return splitLines(text);
}

}  // namespace honokaze
