#pragma once

#include <windows.h>

#include <string>

#include "win32/common/UniqueHandles.h"

namespace honokaze::win32 {

// A font for a text that must show whole on one line of a control: the font asked for, or the
// same face just small enough, where a substitute face draws wider than the one the control
// was laid out for.
class FittingFont {
public:
    // The font `wanted` describes (its height in pixels), or the same face a pixel smaller at a
    // time until `text` is at most `width` pixels wide, but never below `minHeight` pixels.
    static unique_hfont create(LOGFONTW wanted, const std::wstring& text, int width, int minHeight);

    // How many pixels wide the text is in that font on the screen.
    static int textWidth(HFONT font, const std::wstring& text);
};

}  // namespace honokaze::win32
