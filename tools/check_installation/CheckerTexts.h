#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/check_installation/CheckReport.h"
#include "tools/check_installation/Problem.h"
#include "tools/common/Language.h"

namespace honokaze {

// Every text check_installation prints, in Japanese (the program's language, and the default)
// or English. Japanese texts use the program's own words where the program has them, so that a
// fault reads as its message box would.
class CheckerTexts {
public:
    // separator is shown between the folders of a path: the program's '\' or the host's own.
    explicit CheckerTexts(Language language, wchar_t separator = L'\\');

    // One line: "file[:line]: error|note: what[ (where it is named)]".
    std::wstring problem(const Problem& problem) const;
    std::wstring summary(const CheckReport& report) const;
    // The parts of that line, for a table: the file (with its role, and its line where there
    // is one), the severity ("エラー" or "注意"), what is wrong, and the line that names the
    // picture ("fuda\004.fuda の 48 行目ほか 37 行"; empty when no frame file names it).
    std::wstring file(const Problem& problem) const;
    std::wstring severity(const Problem& problem) const;
    std::wstring fault(const Problem& problem) const;
    std::wstring usedIn(const Problem& problem) const;

    // folderOptional: the command has a folder of its own to check when none is named.
    std::wstring usage(bool folderOptional) const;
    std::wstring extraArgument(std::wstring_view argument) const;
    std::wstring missingFolder() const;
    std::wstring failed(std::wstring_view what) const;
    // What a checker started with a console of its own (a double-click) says before it waits.
    std::wstring pressAnyKey() const;

private:
    std::wstring fileFault(FileFault fault) const;
    std::wstring encodingName(TextEncoding encoding) const;
    std::wstring bmpFault(BmpFault fault) const;
    std::wstring namedBy(const Problem& problem) const;
    std::wstring role(PictureRole role) const;
    std::wstring shown(std::wstring path) const;
    bool english() const { return language_ == Language::English; }

    Language language_;
    wchar_t separator_;
};

}  // namespace honokaze
