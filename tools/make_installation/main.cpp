// make_installation: makes the demo installation (frame files and pictures) from the poems
// file. See InstallationCommand.h for the command line.
#include <iostream>
#include <string>
#include <vector>

#include "InstallationCommand.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return honokaze::InstallationCommand::run(args, HONOKAZE_DEFAULT_FONT, std::cout, std::cerr);
}
