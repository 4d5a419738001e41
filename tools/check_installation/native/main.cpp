// check_installation (host build): checks an installation as a game and the test use it, with
// the C++ library's files, glibc's CP932 and the program's BMP check. See CheckCommand.h.
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "native/IconvCp932Decoder.h"
#include "native/NativeFileSource.h"
#include "native/NativePath.h"
#include "tools/check_installation/CheckCommand.h"
#include "tools/check_installation/InspectingPictureLoader.h"
#include "tools/check_installation/native/NativePathProbe.h"

// Converts the arguments, runs the check, and prints the result only after the run has ended.
int main(int argc, char** argv) {
    using namespace honokaze;
    std::vector<std::wstring> args;
    for (int index = 1; index < argc; ++index) {
        const std::optional<std::wstring> arg = NativePath::wide(argv[index]);
        if (!arg) {
            // One argument that cannot be converted ends the program before anything is checked.
            std::cerr << "check_installation: an argument is not UTF-8\n";
            return CheckCommand::kBadCommandLine;
        }
        args.push_back(*arg);
    }

    // Declared outside the try block because it is printed after it.
    CommandResult result;
    try {
        const NativeFileSource files;
        const IconvCp932Decoder decoder;
        const InspectingPictureLoader pictures(files);
        const NativePathProbe probe;
        // InstallationAccess holds references, so these four objects must live until run()
        // returns. Paths are shown with '/'.
        result = CheckCommand::run(args, InstallationAccess{files, decoder, pictures, probe}, L'/');
    } catch (const std::exception& error) {
        // An exception leaves result unassigned, so this message is all that is printed.
        std::cerr << "check_installation: " << error.what() << '\n';
        return CheckCommand::kWouldFail;
    }
    // Findings and command-line faults go to separate streams, so they can be redirected
    // separately.
    for (const std::wstring& line : result.out) {
        std::cout << NativePath::utf8(line) << '\n';
    }
    for (const std::wstring& line : result.err) {
        std::cerr << NativePath::utf8(line) << '\n';
    }
    return result.status;
}
