#include "InstallationCommand.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "Cp932Encoder.h"
#include "FreeTypeGlyphSource.h"
#include "InstallationError.h"
#include "InstallationMaker.h"
#include "PoemFile.h"

namespace honokaze {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "usage: make_installation --poems FILE --out DIR [--font FILE] [--width N] [--height N]\n";

struct Options {
    std::string poems;
    std::string font;
    std::string out;
    PictureSize size;
};

// A command-line fault, reported with the usage text.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int parseSide(const std::string& option, const std::string& text) {
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size() ||
        value < InstallationCommand::kMinimumSide || value > InstallationCommand::kMaximumSide) {
        throw UsageError(option + " wants a whole number from " +
                         std::to_string(InstallationCommand::kMinimumSide) + " to " +
                         std::to_string(InstallationCommand::kMaximumSide) + ", not \"" + text +
                         "\"");
    }
    return value;
}

Options parseOptions(const std::vector<std::string>& args, const std::string& defaultFont) {
    Options options;
    options.font = defaultFont;
    for (std::size_t index = 0; index < args.size(); ++index) {
        const std::string& option = args[index];
        if (index + 1 >= args.size()) {
            throw UsageError(option.rfind("--", 0) == 0 ? option + " wants a value"
                                                        : "unexpected argument \"" + option + "\"");
        }
        const std::string& value = args[++index];
        if (option == "--poems") {
            options.poems = value;
        } else if (option == "--font") {
            options.font = value;
        } else if (option == "--out") {
            options.out = value;
        } else if (option == "--width") {
            options.size.width = parseSide(option, value);
        } else if (option == "--height") {
            options.size.height = parseSide(option, value);
        } else {
            throw UsageError("unknown option \"" + option + "\"");
        }
    }
    if (options.poems.empty() || options.out.empty()) {
        throw UsageError("--poems and --out are required");
    }
    if (options.font.empty()) {
        throw UsageError("no font: give --font");
    }
    return options;
}

std::string readFile(const std::string& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw InstallationError::in(file, "cannot be read");
    }
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) {
        throw InstallationError::in(file, "cannot be read");
    }
    return text.str();
}

fs::path pathOf(const fs::path& root, const std::string& relative) {
    // The relative paths are UTF-8; u8string keeps them so whatever the locale.
    return root / fs::path(std::u8string(relative.begin(), relative.end()));
}

void writeFiles(const fs::path& root, const InstallationMaker::Files& files) {
    std::set<fs::path> made;
    for (const auto& [relative, bytes] : files) {
        const fs::path path = pathOf(root, relative);
        fs::create_directories(path.parent_path());
        std::ofstream stream(path, std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        stream.close();
        if (!stream) {
            throw InstallationError::in(path.string(), "cannot be written");
        }
        made.insert(path);
    }
    // Pictures of kana no poem has any more would otherwise linger in the folder.
    std::set<fs::path> folders;
    for (const fs::path& path : made) {
        folders.insert(path.parent_path());
    }
    for (const fs::path& folder : folders) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file() && !made.contains(entry.path())) {
                fs::remove(entry.path());
            }
        }
    }
}

}  // namespace

int InstallationCommand::run(const std::vector<std::string>& args, const std::string& defaultFont,
                             std::ostream& out, std::ostream& err) {
    Options options;
    try {
        options = parseOptions(args, defaultFont);
    } catch (const UsageError& fault) {
        err << "make_installation: " << fault.what() << "\n" << kUsage;
        return 2;
    }
    try {
        const PoemFile poems = PoemFile::parse(readFile(options.poems), options.poems);
        const FreeTypeGlyphSource glyphs(options.font);
        const Cp932Encoder encoder;
        const InstallationMaker maker(glyphs, options.font, encoder, options.size);
        const InstallationMaker::Files files = maker.make(poems);
        writeFiles(fs::path(options.out), files);
        out << "make_installation: wrote " << files.size() << " files to " << options.out << "\n";
        return 0;
    } catch (const InstallationError& fault) {
        err << "make_installation: " << fault.what() << "\n";
    } catch (const std::exception& fault) {
        err << "make_installation: " << fault.what() << "\n";
    }
    return 1;
}

}  // namespace honokaze
