#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "tools/make_installation/Wording.h"

namespace honokaze {

// A fault in the tool's input that stops it. The message names the file, and the line where
// there is one, in the "file:line: fault" form editors and build logs link to. what() is the
// English message.
class InstallationError : public std::runtime_error {
public:
    explicit InstallationError(Wording message)
        : std::runtime_error(message.english), message_(std::move(message)) {}

    static InstallationError at(std::string_view file, int line, const Wording& fault);
    static InstallationError in(std::string_view file, const Wording& fault);

    const std::string& message(Language language) const { return message_.in(language); }
    const Wording& wording() const { return message_; }

private:
    Wording message_;
};

}  // namespace honokaze
