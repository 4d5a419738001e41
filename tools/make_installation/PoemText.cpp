/*
 * Finds out how a poems file was saved and gives its lines in UTF-8. A byte order mark decides
 * first, then the pattern of NUL bytes, and without either the lines vote between UTF-8 and code
 * page 932. UTF-16 is converted as a whole and fails as a whole, while in the other forms a bad
 * line is only flagged and the rest still read.
 */
#include "tools/make_installation/PoemText.h"

#include <algorithm>
#include <cstddef>

#include "core/data/TextEncoding.h"
#include "native/Utf8.h"
#include "tools/make_installation/InstallationError.h"
#include "tools/make_installation/MakerTexts.h"

namespace honokaze {

namespace {

// A last LF adds no empty line: "a\r\nb\n" gives "a" and "b". The views point into text, which
// must outlive them.
std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool pastAscii(std::string_view line) {
    return std::any_of(line.begin(), line.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

}  // namespace

std::vector<PoemText::Line> PoemText::lines(std::string_view bytes, const std::string& fileName,
                                            bool& cp932) {
    cp932 = false;
    std::optional<TextEncoding> encoding = TextEncodings::byMark(bytes);
    if (!encoding && bytes.find('\0') != std::string_view::npos) {
        encoding = TextEncodings::byNulPattern(bytes);
    }
    if (encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be) {
        std::string_view units = bytes;
        // A form told by its NUL bytes has no mark, so the two bytes are dropped only where one
        // stands.
        if (TextEncodings::byMark(bytes)) {
            units.remove_prefix(2);
        }
        const std::optional<std::u32string> text =
            Utf8::fromUtf16(units, encoding == TextEncoding::Utf16Le);
        if (!text) {
            throw InstallationError::in(fileName, MakerTexts::notUtf16());
        }
        // Kept in a variable because split returns views into it; each line is copied before it
        // goes.
        const std::string utf8 = Utf8::encode(*text);
        std::vector<Line> lines;
        for (const std::string_view line : split(utf8)) {
            lines.push_back({std::string(line)});
        }
        return lines;
    }
    if (encoding == TextEncoding::Utf8WithMark) {
        bytes.remove_prefix(3);
    }

    const std::vector<std::string_view> raws = split(bytes);
    if (encoding != TextEncoding::Utf8WithMark) {
        // The form more lines read in; valid code page 932 kana are never UTF-8.
        std::size_t utf8 = 0;
        std::size_t shiftJis = 0;
        for (const std::string_view raw : raws) {
            // Pure ASCII lines read in both forms and would tell nothing, so they have no vote.
            if (pastAscii(raw)) {
                utf8 += Utf8::decode(raw) ? 1 : 0;
                shiftJis += fromCp932(raw) ? 1 : 0;
            }
        }
        // A tie stays UTF-8: 3 lines against 1 switch to code page 932, 2 against 2 do not.
        cp932 = shiftJis > utf8;
    }
    std::vector<Line> lines;
    for (const std::string_view raw : raws) {
        std::optional<std::string> text;
        if (cp932) {
            text = fromCp932(raw);
        } else if (Utf8::decode(raw)) {
            text = std::string(raw);
        }
        // An unreadable line keeps its place, so the numbers of the lines after it stay right.
        lines.push_back(text ? Line{*text} : Line{std::string(raw), false});
    }
    return lines;
}

}  // namespace honokaze
