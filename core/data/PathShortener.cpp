#include "core/data/PathShortener.h"

namespace honokaze {

namespace {

constexpr std::wstring_view kEllipsis = L"\u2026";  // …
constexpr std::size_t kEllipsisColumns = 2;

bool isHalfWidth(wchar_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F);
}

bool isLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// How many characters from the start fit into columns, a surrogate pair kept whole.
std::size_t headFitting(std::wstring_view text, std::size_t columns) {
    std::size_t used = 0;
    std::size_t count = 0;
    while (count < text.size()) {
        std::size_t next = count + 1;
        if (next < text.size() && isLowSurrogate(text[next])) {
            ++next;
        }
        const std::size_t width = isHalfWidth(text[count]) ? 1 : 2;
        if (used + width > columns) {
            break;
        }
        used += width;
        count = next;
    }
    return count;
}

// How many characters from the end fit into columns, a surrogate pair kept whole.
std::size_t tailFitting(std::wstring_view text, std::size_t columns) {
    std::size_t used = 0;
    std::size_t count = 0;
    while (count < text.size()) {
        const wchar_t last = text[text.size() - 1 - count];
        std::size_t next = count + 1;
        if (isLowSurrogate(last) && next < text.size()) {
            ++next;
        }
        const std::size_t width = isHalfWidth(last) ? 1 : 2;
        if (used + width > columns) {
            break;
        }
        used += width;
        count = next;
    }
    return count;
}

}  // namespace

std::size_t PathShortener::columnsOf(std::wstring_view text) {
    std::size_t columns = 0;
    for (const wchar_t c : text) {
        // A surrogate pair is one character of two columns.
        columns += isHalfWidth(c) ? 1 : (isLowSurrogate(c) ? 0 : 2);
    }
    return columns;
}

std::wstring PathShortener::shorten(std::wstring_view path, std::size_t columns) {
    if (columnsOf(path) <= columns) {
        return std::wstring(path);
    }
    const std::size_t left = columns > kEllipsisColumns ? columns - kEllipsisColumns : 0;
    // The name at the end tells the file; the start tells the installation's folder.
    const std::size_t headColumns = left * 2 / 5;
    const std::size_t head = headFitting(path, headColumns);
    const std::size_t tail = tailFitting(path.substr(head), left - headColumns);
    std::wstring shortened(path.substr(0, head));
    shortened.append(kEllipsis);
    shortened.append(path.substr(path.size() - tail));
    return shortened;
}

}  // namespace honokaze
