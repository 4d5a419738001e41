#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/common/CommandLine.h"
#include "tools/common/Language.h"

namespace honokaze {

// The words both installation tools use for what is wrong with a command line, and --lang.
class CommandLineTexts {
public:
    static constexpr std::wstring_view kLanguageOption = L"--lang";

    explicit CommandLineTexts(Language language) : language_(language) {}

    // "ja" or "en"; nothing for anything else.
    static std::optional<Language> languageNamed(std::wstring_view name);
    // The language a parsed command line asks for, or nothing when --lang names none; Japanese
    // without --lang.
    static std::optional<Language> languageOf(const CommandLine& line);

    std::wstring fault(const CommandLineError& error) const;
    std::wstring unknownLanguage(std::wstring_view value) const;

private:
    bool english() const { return language_ == Language::English; }

    Language language_;
};

}  // namespace honokaze
