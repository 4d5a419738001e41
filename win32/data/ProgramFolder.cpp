#include "win32/data/ProgramFolder.h"

#include <windows.h>

#include "core/data/PathRules.h"

namespace honokaze::win32 {

std::wstring ProgramFolder::ofThisProgram() {
    // Long paths: grow the buffer until the whole name fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return PathRules::programFolderOf(path);
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace honokaze::win32
