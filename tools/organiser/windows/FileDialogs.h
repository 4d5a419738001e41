#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace honokaze::win32 {

// The system's dialogs for choosing a file or a folder (IFileOpenDialog), opening where the
// current choice lies. Nothing when the user cancels; a dialog the system cannot show is a
// DialogError with the system's reason.
class FileDialogs {
public:
    struct DialogError {
        HRESULT result;
    };

    // A poems file: text files first, any file too.
    static std::optional<std::wstring> choosePoems(HWND owner, const std::wstring& current);
    static std::optional<std::wstring> chooseFolder(HWND owner, const std::wstring& current);
};

}  // namespace honokaze::win32
