#pragma once

#include "tools/make_installation/GlyphBitmap.h"

namespace honokaze {

// Where the pictures' characters come from: a font file in the tool, a stand-in in tests.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;

    virtual bool hasGlyph(char32_t character) const = 0;
    // pixelSize is the em height in pixels. Only for characters hasGlyph accepts.
    virtual GlyphBitmap render(char32_t character, int pixelSize) const = 0;
};

}  // namespace honokaze
