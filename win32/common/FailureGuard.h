#pragma once

#include <exception>
#include <string>

namespace honokaze::win32 {

// The one guard every window procedure of the program runs behind, and the logic's handlers
// inside it: whatever a handler throws becomes the text of the failure message and goes to
// report, never into the system's code that called the window procedure.
class FailureGuard {
public:
    // Runs handler; true when it ran to its end, false when it failed and report had the
    // message.
    template <typename Handler, typename Report>
    static bool run(Handler&& handler, Report&& report) noexcept {
        std::wstring message;
        try {
            handler();
            return true;
        } catch (...) {
            message = messageOf(std::current_exception());
        }
        report(message);
        return false;
    }

    // The failure message for a failure: an AppError's own (the fault and the file), anything
    // else as an unexpected failure with what it says of itself.
    static std::wstring messageOf(const std::exception_ptr& failure) noexcept;
};

}  // namespace honokaze::win32
