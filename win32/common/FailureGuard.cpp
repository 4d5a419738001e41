/*
 * Turns an exception into the text shown to the user. The inner try sorts the failure by its type,
 * and the outer one catches whatever building that text throws, which keeps the noexcept promise.
 */
#include "win32/common/FailureGuard.h"

#include <stdexcept>

#include "core/data/AppError.h"
#include "win32/common/Captions.h"

namespace honokaze::win32 {

namespace {

std::wstring unexpectedFailure(const char* what) {
    std::wstring text = Captions::kUnexpectedFailure;
    if (what != nullptr && *what != '\0') {
        text += L"\n\n";
        for (const char* c = what; *c != '\0'; ++c) {
            // Going through unsigned char stops sign extension where char is signed: the byte 0xE9
            // becomes U+00E9, not U+FFE9.
            text.push_back(static_cast<unsigned char>(*c));
        }
    }
    return AppError(text).message();
}

}  // namespace

std::wstring FailureGuard::messageOf(const std::exception_ptr& failure) noexcept {
    try {
        try {
            // The pointer must hold an exception, since rethrowing a null one is undefined.
            std::rethrow_exception(failure);
        } catch (const AppError& error) {
            return error.message();
        } catch (const std::exception& error) {
            return unexpectedFailure(error.what());
        } catch (...) {
            return unexpectedFailure(nullptr);
        }
    } catch (...) {
        // No memory even for the message: the fault's words alone, which need none.
        return Captions::kUnexpectedFailure;
    }
}

}  // namespace honokaze::win32
