#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace honokaze {

// The program's paths on the host: Windows paths, so '\' separates folders as '/' does, and
// wide strings, which the host file system takes as UTF-8 whatever the locale is.
class NativePath {
public:
    static std::filesystem::path of(const std::wstring& path);

    // Wide text (UTF-32, as wchar_t is on the host) to UTF-8 and back; nothing for bytes that
    // are not UTF-8.
    static std::string utf8(std::wstring_view text);
    static std::optional<std::wstring> wide(std::string_view utf8);
};

}  // namespace honokaze
