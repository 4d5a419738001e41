#include "InstallationError.h"

namespace honokaze {

InstallationError InstallationError::at(std::string_view file, int line, std::string_view fault) {
    return InstallationError(std::string(file) + ":" + std::to_string(line) + ": " +
                             std::string(fault));
}

InstallationError InstallationError::in(std::string_view file, std::string_view fault) {
    return InstallationError(std::string(file) + ": " + std::string(fault));
}

}  // namespace honokaze
