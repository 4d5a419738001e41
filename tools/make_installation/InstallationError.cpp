/*
 * Puts the place in front of both translations, so the message names the file in either language:
 * in gives "a.ttf: fault", at gives "poems.txt:12: fault".
 */
#include "tools/make_installation/InstallationError.h"

namespace honokaze {

InstallationError InstallationError::at(std::string_view file, int line, const Wording& fault) {
    const std::string place = std::string(file) + ":" + std::to_string(line) + ": ";
    return InstallationError(Wording{place + fault.japanese, place + fault.english});
}

InstallationError InstallationError::in(std::string_view file, const Wording& fault) {
    const std::string place = std::string(file) + ": ";
    return InstallationError(Wording{place + fault.japanese, place + fault.english});
}

}  // namespace honokaze
