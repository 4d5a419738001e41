/*
 * Runs one shared routine for both dialogs: create it, set options and title, pick the starting
 * folder, show it, and copy out the chosen path. COM must already be initialised on the calling
 * thread, or creating the dialog fails. Failed calls throw DialogError, except cancelling, which
 * returns nothing, and the starting folder, which is only a convenience. The owning handles
 * release the COM objects and the path memory on every way out, including a throw.
 */
#include "tools/organiser/windows/FileDialogs.h"

#include <shobjidl.h>

#include <cstddef>
#include <iterator>

#include "tools/organiser/OrganiserTexts.h"
#include "win32/common/UniqueHandles.h"

namespace honokaze::win32 {

namespace {

// UniqueHandle takes its closing function as a template argument, so Release needs this free
// function around it.
template <typename Interface>
void release(Interface* object) noexcept {
    object->Release();
}
void freeTaskMemory(wchar_t* memory) noexcept {
    CoTaskMemFree(memory);
}

template <typename Interface>
using unique_com = UniqueHandle<Interface*, release<Interface>>;
using unique_task_text = UniqueHandle<wchar_t*, freeTaskMemory>;

void check(HRESULT result) {
    if (FAILED(result)) {
        throw FileDialogs::DialogError{result};
    }
}

// The folder the dialog opens in: the current choice's, when it names one that is there.
void openAt(IFileOpenDialog& dialog, const std::wstring& current, bool isFolder) {
    std::wstring folder = current;
    // For a file the part before the last separator is used: C:\data\poems.txt opens in C:\data. A
    // bare file name leaves nothing, and the dialog picks its own folder.
    if (!isFolder) {
        const std::size_t cut = folder.find_last_of(L"\\/");
        folder = cut == std::wstring::npos ? std::wstring() : folder.substr(0, cut);
    }
    IShellItem* item = nullptr;
    // A folder that is missing or half typed is passed over without an error, so a bad entry never
    // blocks the dialog.
    if (!folder.empty() &&
        SUCCEEDED(SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_PPV_ARGS(&item)))) {
        const unique_com<IShellItem> owned(item);
        dialog.SetFolder(item);
    }
}

std::optional<std::wstring> choose(HWND owner, const std::wstring& current, bool isFolder) {
    IFileOpenDialog* made = nullptr;
    check(
        CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&made)));
    // Owned before the next check(), which may throw.
    const unique_com<IFileOpenDialog> dialog(made);
    FILEOPENDIALOGOPTIONS options = 0;
    check(dialog.get()->GetOptions(&options));
    // Added to the dialog's default options rather than replacing them. FOS_FORCEFILESYSTEM keeps
    // to items that have a real path, which SIGDN_FILESYSPATH needs below; FOS_NOCHANGEDIR keeps
    // the process's current directory as it was.
    options |= FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR;
    options |= isFolder ? FOS_PICKFOLDERS : FOS_FILEMUSTEXIST;
    check(dialog.get()->SetOptions(options));
    check(dialog.get()->SetTitle(isFolder ? OrganiserTexts::kChooseFolder
                                          : OrganiserTexts::kChoosePoems));
    if (!isFolder) {
        const COMDLG_FILTERSPEC types[] = {{OrganiserTexts::kTextFiles, L"*.txt"},
                                           {OrganiserTexts::kAllFiles, L"*.*"}};
        check(dialog.get()->SetFileTypes(static_cast<UINT>(std::size(types)), types));
    }
    openAt(*dialog.get(), current, isFolder);

    const HRESULT shown = dialog.get()->Show(owner);
    // Cancelling arrives as a failure code, so it must be tested before check() would throw it.
    if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
        return std::nullopt;
    }
    check(shown);
    IShellItem* result = nullptr;
    check(dialog.get()->GetResult(&result));
    const unique_com<IShellItem> chosen(result);
    wchar_t* path = nullptr;
    check(chosen.get()->GetDisplayName(SIGDN_FILESYSPATH, &path));
    // The shell allocates the path and the caller frees it; the returned string is a copy made
    // before that happens.
    const unique_task_text text(path);
    return std::wstring(text.get());
}

}  // namespace

std::optional<std::wstring> FileDialogs::choosePoems(HWND owner, const std::wstring& current) {
    return choose(owner, current, false);
}

std::optional<std::wstring> FileDialogs::chooseFolder(HWND owner, const std::wstring& current) {
    return choose(owner, current, true);
}

}  // namespace honokaze::win32
