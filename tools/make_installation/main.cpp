// make_installation (host build): makes an installation (frame files and pictures) from the
// poems file, with glyphs of a font file drawn by FreeType. See InstallationCommand.h.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "native/Utf8.h"
#include "tools/make_installation/FreeTypeGlyphSource.h"
#include "tools/make_installation/InstallationCommand.h"

int main(int argc, char** argv) {
    using namespace honokaze;
    std::vector<std::wstring> args;
    for (int index = 1; index < argc; ++index) {
        args.push_back(Utf8::wideOf(argv[index]));
    }
    const CommandResult result =
        InstallationCommand::run(args, FreeTypeGlyphSource::choice(HONOKAZE_DEFAULT_FONT));
    for (const std::wstring& line : result.out) {
        std::cout << Utf8::ofWide(line) << '\n';
    }
    for (const std::wstring& line : result.err) {
        std::cerr << Utf8::ofWide(line) << '\n';
    }
    return result.status;
}
