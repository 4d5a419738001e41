/*
 * Makes the wanted font and, while the text is too wide on the screen, replaces it with one a
 * pixel smaller, down to the minimum height.
 */
#include "win32/common/FittingFont.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace honokaze::win32 {

unique_hfont FittingFont::create(LOGFONTW wanted, const std::wstring& text, int width,
                                 int minHeight) {
    // Moving towards zero shrinks either kind of height: -15 becomes -14, and 15 becomes 14.
    const int towardsSmaller = wanted.lfHeight < 0 ? 1 : -1;  // whichever sign the height has
    unique_hfont font(CreateFontIndirectW(&wanted));
    while (font && std::abs(wanted.lfHeight) > minHeight && textWidth(font.get(), text) > width) {
        wanted.lfHeight += towardsSmaller;
        unique_hfont smaller(CreateFontIndirectW(&wanted));
        if (!smaller) {
            break;  // keep the last one made
        }
        font = std::move(smaller);
    }
    return font;
}

int FittingFont::textWidth(HFONT font, const std::wstring& text) {
    WindowDc screen(nullptr);
    // Declared after the DC and so destroyed before it, which takes the font out of the DC while
    // that still exists.
    SelectObjectScope selected(screen.get(), font);
    SIZE size{};
    GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace honokaze::win32
