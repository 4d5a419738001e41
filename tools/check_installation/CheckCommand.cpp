/*
 * Turns command line arguments into a check of one folder and gives back the lines to print and
 * the exit status, printing nothing itself. run() parses the arguments, settles the language, lets
 * faultOf() reject a bad line, answers a help request, and only then runs the checker. Problems
 * and summary go to out, faults and failures to err.
 */
#include "tools/check_installation/CheckCommand.h"

#include <array>
#include <exception>
#include <optional>

#include "tools/check_installation/CheckerTexts.h"
#include "tools/check_installation/InstallationChecker.h"
#include "tools/common/CommandLine.h"
#include "tools/common/CommandLineTexts.h"

namespace honokaze {

namespace {

constexpr std::array kOptions = {
    OptionSpec{CommandLineTexts::kLanguageOption, true},
    OptionSpec{L"--help", false},
    OptionSpec{L"-h", false},
};

// The fault of the command line in the words of the language chosen so far, if it has one.
std::optional<std::wstring> faultOf(const CommandLine& line, Language language, wchar_t separator,
                                    bool hasDefaultFolder) {
    // The first fault found is the one reported. With an unknown language the caller has already
    // fallen back to Japanese, so that message is in Japanese.
    const CheckerTexts texts(language, separator);
    if (line.fault()) {
        return CommandLineTexts(language).fault(*line.fault());
    }
    if (!CommandLineTexts::languageOf(line)) {
        return CommandLineTexts(language).unknownLanguage(
            *line.value(CommandLineTexts::kLanguageOption));
    }
    const bool help = line.has(L"--help") || line.has(L"-h");
    // A second operand is a fault even beside --help, while a missing folder is excused by it.
    if (line.operands().size() > 1) {
        return texts.extraArgument(line.operands()[1]);
    }
    if (line.operands().empty() && !help && !hasDefaultFolder) {
        return texts.missingFolder();
    }
    return std::nullopt;
}

std::wstring widened(const char* text) {
    std::wstring wide;
    for (const char* at = text; *at != '\0'; ++at) {
        // Goes through unsigned char so that a byte from 0x80 up is not sign-extended: 0xE9
        // becomes 0x00E9, not 0xFFE9. Bytes are widened one by one, not decoded.
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*at)));
    }
    return wide;
}

}  // namespace

Language CheckCommand::language(const std::vector<std::wstring>& args) {
    return CommandLineTexts::languageOf(CommandLine::parse(args, kOptions))
        .value_or(Language::Japanese);
}

CommandResult CheckCommand::run(const std::vector<std::wstring>& args,
                                const InstallationAccess& access, wchar_t separator,
                                const std::wstring& defaultFolder) {
    CommandResult result;
    const CommandLine line = CommandLine::parse(args, kOptions);
    const Language language = CommandLineTexts::languageOf(line).value_or(Language::Japanese);
    const CheckerTexts texts(language, separator);
    // Comes before the help test, so --help on a faulty line still ends in kBadCommandLine.
    if (const std::optional<std::wstring> fault =
            faultOf(line, language, separator, !defaultFolder.empty())) {
        result.err = {L"check_installation: " + *fault, texts.usage(!defaultFolder.empty())};
        result.status = kBadCommandLine;
        return result;
    }
    if (line.has(L"--help") || line.has(L"-h")) {
        result.out = {texts.usage(!defaultFolder.empty())};
        return result;
    }
    try {
        // With no operand defaultFolder cannot be empty here, since faultOf() has rejected that
        // case.
        const std::wstring& folder =
            line.operands().empty() ? defaultFolder : line.operands().front();
        const CheckReport report = InstallationChecker(access, folder).check();
        for (const Problem& problem : report.problems) {
            result.out.push_back(texts.problem(problem));
        }
        result.out.push_back(texts.summary(report));
        // Notes alone still give kUsable, as passed() counts only errors.
        result.status = report.passed() ? kUsable : kWouldFail;
    } catch (const std::exception& error) {
        // Only a failure of the host itself (memory, a missing converter) gets here.
        result.err = {L"check_installation: " + texts.failed(widened(error.what()))};
        result.status = kWouldFail;
    }
    return result;
}

}  // namespace honokaze
