#pragma once

#include <exception>
#include <string>

namespace honokaze {

// A failure that ends the program. It carries the fault in words the user can act on and the
// file concerned, so that a broken installation names what to repair.
class AppError : public std::exception {
public:
    explicit AppError(std::wstring fault, std::wstring file = {});

    const std::wstring& fault() const { return fault_; }
    const std::wstring& file() const { return file_; }
    // The whole text of the failure message box, a long path shortened in its middle.
    std::wstring message() const;

    const char* what() const noexcept override { return "honokaze::AppError"; }

private:
    std::wstring fault_;
    std::wstring file_;
};

}  // namespace honokaze
