#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace honokaze {

// A fault in the tool's input that stops it. The message names the file, and the line where
// there is one, in the "file:line: fault" form editors and build logs link to.
class InstallationError : public std::runtime_error {
public:
    explicit InstallationError(const std::string& message) : std::runtime_error(message) {}

    static InstallationError at(std::string_view file, int line, std::string_view fault);
    static InstallationError in(std::string_view file, std::string_view fault);
};

}  // namespace honokaze
