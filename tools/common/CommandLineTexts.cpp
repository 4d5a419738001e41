/*
 * Chooses the tools' language from --lang and words command-line faults in Japanese or English.
 * languageOf reads a line already parsed; fault and unknownLanguage build their sentences in the
 * language the object was constructed with.
 */
#include "tools/common/CommandLineTexts.h"

namespace honokaze {

// The match is exact: "EN" and an empty value both give nothing.
std::optional<Language> CommandLineTexts::languageNamed(std::wstring_view name) {
    if (name == L"ja") {
        return Language::Japanese;
    }
    if (name == L"en") {
        return Language::English;
    }
    return std::nullopt;
}

std::optional<Language> CommandLineTexts::languageOf(const CommandLine& line) {
    const std::optional<std::wstring> name = line.value(kLanguageOption);
    // An absent option and an unknown name stay distinct, so a caller can answer the second with
    // unknownLanguage.
    return name ? languageNamed(*name) : Language::Japanese;
}

std::wstring CommandLineTexts::fault(const CommandLineError& error) const {
    const std::wstring quoted = L"\"" + error.option + L"\"";
    switch (error.fault) {
        case CommandLineFault::UnknownOption:
            return english() ? L"unknown option " + quoted : L"知らないオプションです: " + quoted;
        case CommandLineFault::MissingValue:
            return english() ? error.option + L" wants a value"
                             : error.option + L" のあとに値を指定してください";
        case CommandLineFault::UnwantedValue:
            return english() ? error.option + L" takes no value"
                             : error.option + L" には値を付けません";
        case CommandLineFault::Repeated:
            // Leaves the switch for the return below it, which also gives a result for a kind
            // without a case of its own.
            break;
    }
    return english() ? error.option + L" is given twice"
                     : error.option + L" が二度指定されています";
}

std::wstring CommandLineTexts::unknownLanguage(std::wstring_view value) const {
    return english() ? L"--lang wants ja or en, not \"" + std::wstring(value) + L"\""
                     : L"--lang には ja か en を指定してください（\"" + std::wstring(value) +
                           L"\" ではなく）";
}

}  // namespace honokaze
