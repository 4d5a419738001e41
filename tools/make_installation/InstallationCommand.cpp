#include "tools/make_installation/InstallationCommand.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include "native/Utf8.h"
#include "tools/common/CommandLine.h"
#include "tools/common/CommandLineTexts.h"
#include "tools/make_installation/Cp932Encoder.h"
#include "tools/make_installation/InstallationError.h"
#include "tools/make_installation/InstallationMaker.h"
#include "tools/make_installation/InstallationWriter.h"
#include "tools/make_installation/MakerTexts.h"
#include "tools/make_installation/PacingPreset.h"
#include "tools/make_installation/PoemFile.h"

namespace honokaze {

namespace {

namespace fs = std::filesystem;

constexpr std::array kOptions = {
    OptionSpec{L"--poems", true},    OptionSpec{L"--out", true},
    OptionSpec{L"--font", true},     OptionSpec{L"--width", true},
    OptionSpec{L"--height", true},   OptionSpec{L"--tempo", true},
    OptionSpec{L"--held-end", true}, OptionSpec{CommandLineTexts::kLanguageOption, true},
    OptionSpec{L"--help", false},
};

struct Options {
    std::string poems;
    std::string font;
    std::string out;
    PictureSize size;
    std::string tempo{PacingPreset::kDefault};
    InstallationMaker::HeldEnd heldEnd = InstallationMaker::HeldEnd::LastKana;
};

// A command-line fault, reported with the usage text.
struct UsageError {
    std::wstring message;
};

std::string utf8Value(const CommandLine& line, std::wstring_view option) {
    return Utf8::ofWide(line.value(option).value_or(std::wstring()));
}

int parseSide(const std::string& option, const std::string& text, Language language) {
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size() ||
        value < InstallationCommand::kMinimumSide || value > InstallationCommand::kMaximumSide) {
        throw UsageError{Utf8::wideOf(MakerTexts::badSide(option, text).in(language))};
    }
    return value;
}

Options optionsOf(const CommandLine& line, Language language) {
    const auto said = [&](const Wording& wording) {
        return UsageError{Utf8::wideOf(wording.in(language))};
    };
    if (line.fault()) {
        throw UsageError{CommandLineTexts(language).fault(*line.fault())};
    }
    if (!line.operands().empty()) {
        throw said(MakerTexts::unexpectedArgument(Utf8::ofWide(line.operands().front())));
    }
    Options options;
    options.poems = utf8Value(line, L"--poems");
    options.out = utf8Value(line, L"--out");
    options.font = utf8Value(line, L"--font");
    for (const auto& [option, side] :
         {std::pair{"--width", &options.size.width}, std::pair{"--height", &options.size.height}}) {
        const std::wstring name = Utf8::wideOf(option);
        if (line.has(name)) {
            *side = parseSide(option, utf8Value(line, name), language);
        }
    }
    if (line.has(L"--tempo")) {
        options.tempo = utf8Value(line, L"--tempo");
        if (!PacingPreset::named(options.tempo)) {
            throw said(MakerTexts::badTempo(options.tempo));
        }
    }
    if (line.has(L"--held-end")) {
        const std::string heldEnd = utf8Value(line, L"--held-end");
        if (heldEnd != "kana" && heldEnd != "poem") {
            throw said(MakerTexts::badHeldEnd(heldEnd));
        }
        options.heldEnd = heldEnd == "poem" ? InstallationMaker::HeldEnd::WholePoem
                                            : InstallationMaker::HeldEnd::LastKana;
    }
    if (options.poems.empty() || options.out.empty()) {
        throw said(MakerTexts::required());
    }
    return options;
}

std::string readFile(const std::string& file) {
    const fs::path path(std::u8string(file.begin(), file.end()));
    std::error_code error;
    if (!fs::exists(path, error)) {
        throw InstallationError::in(file, MakerTexts::fileNotFound());
    }
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream || stream.bad()) {
        throw InstallationError::in(file, MakerTexts::cannotRead());
    }
    return text.str();
}

// Makes and writes the installation; the message of success.
std::string make(const Options& options, const FontChoice& fonts, Language language) {
    const PoemFile poems = PoemFile::parse(readFile(options.poems), options.poems);
    const OpenedFont font = fonts.open(options.font);
    const Cp932Encoder encoder;
    const std::unique_ptr<FramePacing> pacing = PacingPreset::named(options.tempo);
    const InstallationMaker maker(*font.glyphs, font.name, encoder, options.size, *pacing,
                                  options.heldEnd);
    const InstallationMaker::Files files = maker.make(poems);
    InstallationWriter(options.out).write(files);
    return MakerTexts::wrote(files.size(), options.out).in(language);
}

}  // namespace

CommandResult InstallationCommand::run(const std::vector<std::wstring>& args,
                                       const FontChoice& fonts) {
    static constexpr std::wstring_view kName = L"make_installation: ";
    const CommandLine line = CommandLine::parse(args, kOptions);
    const Language language = CommandLineTexts::languageOf(line).value_or(Language::Japanese);
    const auto wide = [&](const Wording& wording) { return Utf8::wideOf(wording.in(language)); };
    CommandResult result;
    Options options;
    try {
        if (!line.fault() && !CommandLineTexts::languageOf(line)) {
            throw UsageError{CommandLineTexts(language).unknownLanguage(
                *line.value(CommandLineTexts::kLanguageOption))};
        }
        if (!line.fault() && line.has(L"--help")) {
            result.out = {wide(MakerTexts::help(fonts.argument, fonts.help))};
            return result;
        }
        options = optionsOf(line, language);
    } catch (const UsageError& fault) {
        result.err = {std::wstring(kName) + fault.message, wide(MakerTexts::usage(fonts.argument))};
        result.status = kBadCommandLine;
        return result;
    }
    try {
        result.out = {std::wstring(kName) + Utf8::wideOf(make(options, fonts, language))};
        result.status = kWritten;
        return result;
    } catch (const InstallationError& fault) {
        result.err = {std::wstring(kName) + Utf8::wideOf(fault.message(language))};
    } catch (const std::exception& fault) {
        result.err = {std::wstring(kName) + Utf8::wideOf(fault.what())};
    }
    result.status = kBadInput;
    return result;
}

}  // namespace honokaze
