#include "CheckCommand.h"

#include <exception>
#include <optional>

#include "CheckerTexts.h"
#include "InstallationChecker.h"

namespace honokaze {

namespace {

struct Options {
    Language language = Language::Japanese;
    std::optional<std::wstring> folder;
    bool help = false;
};

// The options, or the fault in the words of the language chosen so far.
std::optional<std::wstring> parse(const std::vector<std::wstring>& args, Options& options,
                                  wchar_t separator) {
    for (std::size_t index = 0; index < args.size(); ++index) {
        const std::wstring& arg = args[index];
        const CheckerTexts texts(options.language, separator);
        if (arg == L"--help" || arg == L"-h") {
            options.help = true;
        } else if (arg == L"--lang") {
            if (index + 1 == args.size()) {
                return texts.missingValue(arg);
            }
            const std::optional<Language> language = CheckerTexts::languageNamed(args[++index]);
            if (!language) {
                return texts.unknownLanguage(args[index]);
            }
            options.language = *language;
        } else if (arg.starts_with(L"-") && arg.size() > 1) {
            return texts.unknownOption(arg);
        } else if (options.folder) {
            return texts.extraArgument(arg);
        } else {
            options.folder = arg;
        }
    }
    if (!options.folder && !options.help) {
        return CheckerTexts(options.language, separator).missingFolder();
    }
    return std::nullopt;
}

std::wstring widened(const char* text) {
    std::wstring wide;
    for (const char* at = text; *at != '\0'; ++at) {
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*at)));
    }
    return wide;
}

}  // namespace

CommandResult CheckCommand::run(const std::vector<std::wstring>& args,
                                const InstallationAccess& access, wchar_t separator) {
    CommandResult result;
    Options options;
    if (const std::optional<std::wstring> fault = parse(args, options, separator)) {
        const CheckerTexts texts(options.language, separator);
        result.err = {L"check_installation: " + *fault, texts.usage()};
        result.status = kBadCommandLine;
        return result;
    }
    const CheckerTexts texts(options.language, separator);
    if (options.help) {
        result.out = {texts.usage()};
        return result;
    }
    try {
        const CheckReport report = InstallationChecker(access, *options.folder).check();
        for (const Problem& problem : report.problems) {
            result.out.push_back(texts.problem(problem));
        }
        result.out.push_back(texts.summary(report));
        result.status = report.passed() ? kUsable : kWouldFail;
    } catch (const std::exception& error) {
        // Only a failure of the host itself (memory, a missing converter) gets here.
        result.err = {L"check_installation: " + texts.failed(widened(error.what()))};
        result.status = kWouldFail;
    }
    return result;
}

}  // namespace honokaze
