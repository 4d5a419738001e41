#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace honokaze {

// The make_installation command line:
//   make_installation --poems FILE --out DIR [--font FILE] [--width N] [--height N]
//                     [--tempo even|current|classic] [--held-end kana|poem]
//   make_installation --help
// It reads the poems file, makes the installation and writes DIR/fuda/*.fuda and DIR/50/*.bmp,
// removing files there that an earlier run left and this one does not make. --tempo picks the
// pacing (PacingPreset); without it the poems are paced as the demo installation is.
// --held-end poem shows a picture of the whole poem on the frames that hold the last sound.
class InstallationCommand {
public:
    static constexpr int kMinimumSide = 32;
    static constexpr int kMaximumSide = 8192;

    // args are the arguments after the program name; defaultFont is used without --font.
    // Returns the exit status: 0 on success (and for --help), 1 on bad input, 2 on a bad
    // command line.
    static int run(const std::vector<std::string>& args, const std::string& defaultFont,
                   std::ostream& out, std::ostream& err);
};

}  // namespace honokaze
