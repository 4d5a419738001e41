// make_installation.exe: makes an installation (frame files and pictures) from the poems file,
// with glyphs of a font installed on Windows drawn by GDI. See InstallationCommand.h.
#include <windows.h>

#include <string>
#include <vector>

#include "native/Utf8.h"
#include "tools/common/CommandLine.h"
#include "tools/common/windows/ConsoleWriter.h"
#include "tools/make_installation/InstallationCommand.h"
#include "tools/make_installation/windows/GdiGlyphSource.h"
#include "win32/data/ProgramFolder.h"

int wmain() {
    using namespace honokaze;
    // Split here, not by the C runtime, so that "E:\" reaches the tool as E:\.
    const std::vector<std::wstring> args = CommandLine::splitWindows(GetCommandLineW());
    // Run from the package's tools folder, it copies the program beside what it makes.
    const CommandResult result = InstallationCommand::run(
        args, win32::GdiGlyphSource::choice(), Utf8::ofWide(win32::ProgramFolder::ofThisProgram()));
    win32::ConsoleWriter(STD_OUTPUT_HANDLE).writeLines(result.out);
    win32::ConsoleWriter(STD_ERROR_HANDLE).writeLines(result.err);
    return result.status;
}
