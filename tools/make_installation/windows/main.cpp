// make_installation.exe: makes an installation (frame files and pictures) from the poems file,
// with glyphs of a font installed on Windows drawn by GDI. See InstallationCommand.h.
#include <windows.h>

#include <string>
#include <vector>

#include "tools/common/windows/ConsoleWriter.h"
#include "tools/make_installation/InstallationCommand.h"
#include "tools/make_installation/windows/GdiGlyphSource.h"

int wmain(int argc, wchar_t** argv) {
    using namespace honokaze;
    const std::vector<std::wstring> args(argv + 1, argv + argc);
    const CommandResult result = InstallationCommand::run(args, win32::GdiGlyphSource::choice());
    win32::ConsoleWriter(STD_OUTPUT_HANDLE).writeLines(result.out);
    win32::ConsoleWriter(STD_ERROR_HANDLE).writeLines(result.err);
    return result.status;
}
