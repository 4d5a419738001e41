/*
 * Turns the arguments into a request, runs it and packs the outcome as messages and an exit
 * status. Command-line faults travel as UsageError from parseSide and requestOf up to run, which
 * catches them and adds the usage text; faults of the run itself come back in the outcome and are
 * shown without it. The language is settled first, because the fault messages are worded as they
 * are thrown.
 */
#include "tools/make_installation/InstallationCommand.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "native/Utf8.h"
#include "tools/common/CommandLine.h"
#include "tools/common/CommandLineTexts.h"
#include "tools/make_installation/InstallationRun.h"
#include "tools/make_installation/MakerTexts.h"
#include "tools/make_installation/PacingPreset.h"

namespace honokaze {

namespace {

// true marks an option that takes a value, false a plain switch that is only tested for presence.
constexpr std::array kOptions = {
    OptionSpec{L"--poems", true},      OptionSpec{L"--out", true},
    OptionSpec{L"--font", true},       OptionSpec{L"--width", true},
    OptionSpec{L"--height", true},     OptionSpec{L"--tempo", true},
    OptionSpec{L"--held-end", true},   OptionSpec{CommandLineTexts::kLanguageOption, true},
    OptionSpec{L"--overwrite", false}, OptionSpec{L"--keep-mine", false},
    OptionSpec{L"--help", false},
};

// A command-line fault, reported with the usage text.
struct UsageError {
    // Already in the chosen language, without the program name, which run puts in front.
    std::wstring message;
};

// A missing option and an empty value both give an empty string; callers that must tell them apart
// ask has first.
std::string utf8Value(const CommandLine& line, std::wstring_view option) {
    return Utf8::ofWide(line.value(option).value_or(std::wstring()));
}

int parseSide(const std::string& option, const std::string& text, Language language) {
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so 640px yields 640 with text left
    // over and is refused by the end test. Empty text and numbers too large for int are refused
    // through fault.
    if (fault != std::errc() || end != text.data() + text.size() || !PictureSize::sideFits(value)) {
        throw UsageError{Utf8::wideOf(MakerTexts::badSide(option, text).in(language))};
    }
    return value;
}

InstallationRequest requestOf(const CommandLine& line, Language language) {
    const auto said = [&](const Wording& wording) {
        return UsageError{Utf8::wideOf(wording.in(language))};
    };
    if (line.fault()) {
        throw UsageError{CommandLineTexts(language).fault(*line.fault())};
    }
    if (!line.operands().empty()) {
        throw said(MakerTexts::unexpectedArgument(Utf8::ofWide(line.operands().front())));
    }
    InstallationRequest request;
    request.poems = utf8Value(line, L"--poems");
    request.out = utf8Value(line, L"--out");
    request.font = utf8Value(line, L"--font");
    // Each side points into request.size, so an option not given leaves the value the request
    // started with.
    for (const auto& [option, side] :
         {std::pair{"--width", &request.size.width}, std::pair{"--height", &request.size.height}}) {
        const std::wstring name = Utf8::wideOf(option);
        if (line.has(name)) {
            *side = parseSide(option, utf8Value(line, name), language);
        }
    }
    // Asked once both sides are settled, so a given side is also judged together with one left as
    // it was.
    if (!request.size.fits()) {
        throw said(MakerTexts::sizeTooLarge(request.size.width, request.size.height));
    }
    // The name is looked up only to refuse an unknown one before the run starts; the request
    // carries the name itself.
    if (line.has(L"--tempo")) {
        request.tempo = utf8Value(line, L"--tempo");
        if (!PacingPreset::named(request.tempo)) {
            throw said(MakerTexts::badTempo(request.tempo));
        }
    }
    if (line.has(L"--held-end")) {
        const std::string heldEnd = utf8Value(line, L"--held-end");
        if (heldEnd != "kana" && heldEnd != "poem") {
            throw said(MakerTexts::badHeldEnd(heldEnd));
        }
        request.heldEnd = heldEnd == "poem" ? InstallationMaker::HeldEnd::WholePoem
                                            : InstallationMaker::HeldEnd::LastKana;
    }
    request.overwrite = line.has(L"--overwrite");
    request.keepMine = line.has(L"--keep-mine");
    if (request.overwrite && request.keepMine) {
        throw said(MakerTexts::overwriteOrKeep());
    }
    // Tested last, so --width abc without --poems is reported as a bad side. An empty value counts
    // as missing.
    if (request.poems.empty() || request.out.empty()) {
        throw said(MakerTexts::required());
    }
    return request;
}

}  // namespace

CommandResult InstallationCommand::run(const std::vector<std::wstring>& args,
                                       const FontChoice& fonts, const std::string& toolsFolder) {
    static constexpr std::wstring_view kName = L"make_installation: ";
    const CommandLine line = CommandLine::parse(args, kOptions);
    // An unknown language gives no value; Japanese then words the message that refuses it.
    const Language language = CommandLineTexts::languageOf(line).value_or(Language::Japanese);
    const auto wide = [&](const Wording& wording) { return Utf8::wideOf(wording.in(language)); };
    CommandResult result;
    InstallationRequest request;
    try {
        // A line that did not parse skips this test and the help, and requestOf reports its fault.
        if (!line.fault() && !CommandLineTexts::languageOf(line)) {
            throw UsageError{CommandLineTexts(language).unknownLanguage(
                *line.value(CommandLineTexts::kLanguageOption))};
        }
        // Help comes before requestOf, so it needs neither --poems nor --out and ignores bad
        // values in other options.
        if (!line.fault() && line.has(L"--help")) {
            result.out = {wide(MakerTexts::help(fonts.argument, fonts.help))};
            return result;
        }
        request = requestOf(line, language);
    } catch (const UsageError& fault) {
        result.err = {std::wstring(kName) + fault.message, wide(MakerTexts::usage(fonts.argument))};
        result.status = kBadCommandLine;
        return result;
    }
    request.toolsFolder = toolsFolder;
    const InstallationOutcome outcome = InstallationRun::run(request, fonts);
    const std::wstring message = std::wstring(kName) + wide(outcome.message);
    // Written is the one success; any other status goes to err with kBadInput.
    if (outcome.status == InstallationOutcome::Status::Written) {
        result.out = {message};
        result.status = kWritten;
        return result;
    }
    result.err = {message};
    result.status = kBadInput;
    return result;
}

}  // namespace honokaze
