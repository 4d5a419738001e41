#include "tools/common/windows/WindowsCause.h"

#include <cstddef>
#include <cwctype>

#include "core/data/PathRules.h"
#include "native/Utf8.h"

namespace honokaze::win32 {

namespace {

using Kind = SystemCause::Kind;

// What the system says of a code: in Japanese if this Windows has its texts, else in the
// user's own language.
std::wstring systemText(DWORD code) {
    constexpr DWORD kFlags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    for (const DWORD language : {DWORD{MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)}, DWORD{0}}) {
        wchar_t buffer[512] = {};
        const DWORD length = FormatMessageW(kFlags, nullptr, code, language, buffer,
                                            static_cast<DWORD>(std::size(buffer)), nullptr);
        std::wstring text(buffer, length);
        while (!text.empty() && std::iswspace(text.back())) {
            text.pop_back();
        }
        if (!text.empty()) {
            return text;
        }
    }
    return {};
}

// "Q:\" for "Q:\x\y"; nothing for a path without a drive letter.
std::wstring driveRoot(const std::wstring& path) {
    if (path.size() >= 2 && path[1] == L':' && std::iswalpha(path[0])) {
        return path.substr(0, 2) + L"\\";
    }
    return {};
}

// Why a path is not there: Windows says so of a name it cannot hold (and, without the
// long-path opt-in, of any path of MAX_PATH characters), of a missing drive and of a file
// standing where a folder should; otherwise a folder on the way is missing.
Kind whyMissing(const std::wstring& path) {
    if (path.size() >= MAX_PATH || PathRules::longestName(path) > PathRules::kMaxNameLength) {
        return Kind::NameTooLong;
    }
    const std::wstring root = driveRoot(path);
    if (!root.empty() && GetDriveTypeW(root.c_str()) == DRIVE_NO_ROOT_DIR) {
        return Kind::NoDrive;
    }
    std::wstring up = path;
    for (std::size_t cut = up.find_last_of(L"\\/"); cut != std::wstring::npos && cut > 0;
         cut = up.find_last_of(L"\\/")) {
        up.resize(cut);
        const DWORD attributes = GetFileAttributesW(up.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::PathMissing : Kind::FileInTheWay;
        }
    }
    return Kind::PathMissing;
}

Kind kindOf(DWORD code, const std::wstring& path) {
    switch (code) {
        case ERROR_INVALID_DRIVE:
            return Kind::NoDrive;
        case ERROR_NOT_READY:
            return Kind::NotReady;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_DIRECTORY:
            return whyMissing(path);
        case ERROR_INVALID_NAME:
            return PathRules::longestName(path) > PathRules::kMaxNameLength ? Kind::NameTooLong
                                                                            : Kind::BadName;
        case ERROR_ACCESS_DENIED:
            return Kind::AccessDenied;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return Kind::InUse;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return Kind::DiskFull;
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_BUFFER_OVERFLOW:
            return Kind::NameTooLong;
        case ERROR_WRITE_PROTECT:
            return Kind::ReadOnlyDrive;
        default:
            return Kind::Other;
    }
}

}  // namespace

SystemCause windowsCause(DWORD code, const std::wstring& path) {
    SystemCause cause;
    cause.kind = kindOf(code, path);
    cause.code = static_cast<long>(code);
    cause.systemText = Utf8::ofWide(systemText(code));
    return cause;
}

}  // namespace honokaze::win32
