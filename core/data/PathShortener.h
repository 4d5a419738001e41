#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace honokaze {

// Shortens a path for a message box: a name the box cannot wrap would make it wider than the
// screen and push its OK button out of sight. The start (drive and folders) and the end (the
// file's name) stay; the middle gives way to "…". Widths are counted in columns: a half-width
// character takes one, any other two, as they are drawn in a Japanese font.
class PathShortener {
public:
    // Columns a path may take in a failure message: the box stays inside an 800 × 600 screen.
    static constexpr std::size_t kMessageColumns = 80;

    static std::wstring shorten(std::wstring_view path, std::size_t columns = kMessageColumns);
    static std::size_t columnsOf(std::wstring_view text);
};

}  // namespace honokaze
