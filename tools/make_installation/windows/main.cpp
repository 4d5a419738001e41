// make_installation.exe: makes an installation (frame files and pictures) from the poems file,
// with glyphs of a font installed on Windows drawn by GDI. See InstallationCommand.h.
#include <windows.h>

#include <string>
#include <vector>

#include "native/Utf8.h"
#include "tools/common/windows/ConsoleWriter.h"
#include "tools/make_installation/InstallationCommand.h"
#include "tools/make_installation/windows/GdiGlyphSource.h"
#include "win32/data/ProgramFolder.h"

int wmain(int argc, wchar_t** argv) {
    using namespace honokaze;
    const std::vector<std::wstring> args(argv + 1, argv + argc);
    // Run from the package's tools folder, it copies the program beside what it makes.
    const CommandResult result = InstallationCommand::run(
        args, win32::GdiGlyphSource::choice(), Utf8::ofWide(win32::ProgramFolder::ofThisProgram()));
    win32::ConsoleWriter(STD_OUTPUT_HANDLE).writeLines(result.out);
    win32::ConsoleWriter(STD_ERROR_HANDLE).writeLines(result.err);
    return result.status;
}
