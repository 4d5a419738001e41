// check_installation.exe: checks an installation as a game and the test use it, with the
// program's own file access, code page 932 and pictures. See CheckCommand.h.
#include <windows.h>

#include <string>
#include <vector>

#include "tools/check_installation/CheckCommand.h"
#include "tools/check_installation/windows/DibPictureLoader.h"
#include "tools/check_installation/windows/Win32PathProbe.h"
#include "tools/common/CommandLine.h"
#include "tools/common/windows/ConsoleWriter.h"
#include "win32/data/Cp932Decoder.h"
#include "win32/data/Win32FileSource.h"

int wmain() {
    using namespace honokaze;
    // Split here, not by the C runtime, so that "E:\" reaches the tool as E:\.
    const std::vector<std::wstring> args = CommandLine::splitWindows(GetCommandLineW());
    const win32::Win32FileSource files;
    const win32::Cp932Decoder decoder;
    const win32::DibPictureLoader pictures(files);
    const win32::Win32PathProbe probe;
    const CommandResult result =
        CheckCommand::run(args, InstallationAccess{files, decoder, pictures, probe}, L'\\');
    win32::ConsoleWriter(STD_OUTPUT_HANDLE).writeLines(result.out);
    win32::ConsoleWriter(STD_ERROR_HANDLE).writeLines(result.err);
    return result.status;
}
