#pragma once

#include <functional>
#include <memory>
#include <string>

#include "tools/make_installation/GlyphSource.h"
#include "tools/make_installation/Wording.h"

namespace honokaze {

// A font opened for the pictures, and what messages call it.
struct OpenedFont {
    std::unique_ptr<GlyphSource> glyphs;
    std::string name;
};

// How the platform's maker takes --font: a font file with FreeType, a face name on Windows.
struct FontChoice {
    std::string argument;  // what the usage calls the value: FILE or NAME
    Wording help;          // what --font takes and its default, for --help
    // Opens the font --font names, or the default one for an empty name; throws
    // InstallationError naming the font when there is no such font.
    std::function<OpenedFont(const std::string& font)> open;
};

}  // namespace honokaze
