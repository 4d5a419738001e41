#include "InstallationCommand.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "Cp932Encoder.h"
#include "FreeTypeGlyphSource.h"
#include "InstallationError.h"
#include "InstallationMaker.h"
#include "PacingPreset.h"
#include "PoemFile.h"

namespace honokaze {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "usage: make_installation --poems FILE --out DIR [--font FILE] [--width N] [--height N]\n"
    "                         [--tempo even|current|classic] [--held-end kana|poem]\n"
    "       make_installation --help\n";

// What --help adds to the usage; the default font follows "--font FILE".
constexpr std::string_view kHelpBeforeFont =
    "\n"
    "Makes an installation in DIR: fuda/001.fuda to fuda/100.fuda and fuda/test.fuda (one\n"
    "picture name per line, code page 932, CR LF, exactly as many lines as the card or the test\n"
    "shows frames) and 50/*.bmp (a picture of each kana the poems use, the rest picture 間, the\n"
    "title picture 題, the end picture ９ and, with --held-end poem, a picture of each poem).\n"
    "Files an earlier run left in DIR/fuda and DIR/50 that this run does not make are removed;\n"
    "nothing is written when the poems have a fault.\n"
    "\n"
    "  --poems FILE   the poems, UTF-8: \"key<TAB>five phrases in kana\" per line, keys 001 to\n"
    "                 100 and test (see data/poems.txt)\n"
    "  --out DIR      the installation folder, made when missing\n"
    "  --font FILE    TrueType or OpenType font the pictures are drawn with; default:\n"
    "                 ";
constexpr std::string_view kHelpAfterFont =
    "\n"
    "  --width N      picture width in pixels, 32 to 8192; default 722\n"
    "  --height N     picture height in pixels, 32 to 8192; default 673 (722 x 673 is the\n"
    "                 picture area of the program's large layout at 96 DPI)\n"
    "  --tempo NAME   how each poem is spread over its card's 70, 72 or 74 frames:\n"
    "                   even     the default: every kana a like share of the frames, 2 rest\n"
    "                            frames between phrases, 5 between the verses, the last kana\n"
    "                            held 4 frames more\n"
    "                   current  after today's reading rules of competitive karuta: a breath\n"
    "                            of 1 s (the rest picture), the upper verse 6 s, the lower\n"
    "                            verse 5 s, its last sound held 3 s\n"
    "                   classic  after the older rules: breath 1 s, upper verse 5 s, lower\n"
    "                            verse 4 s, hold 3 s\n"
    "                 The four stretches share the frames in proportion to their times,\n"
    "                 a verse's kana share theirs evenly; at 214 ms a frame a card of 70\n"
    "                 frames takes the 15 s of the current rules.\n"
    "  --held-end WHAT  what the frames that hold the last sound show: kana (the default: the\n"
    "                 last kana) or poem (a picture of the whole poem in kana, named 歌 and\n"
    "                 the poem's key: 50/歌001.bmp to 50/歌100.bmp, 50/歌test.bmp)\n"
    "  --help         show this text\n"
    "\n"
    "Exit status: 0 written, 1 a fault in the input (named with its file and line), 2 a bad\n"
    "command line.\n";

struct Options {
    std::string poems;
    std::string font;
    std::string out;
    PictureSize size;
    std::string tempo{PacingPreset::kDefault};
    InstallationMaker::HeldEnd heldEnd = InstallationMaker::HeldEnd::LastKana;
    bool help = false;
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
        if (option == "--help") {
            options.help = true;
            continue;
        }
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
        } else if (option == "--tempo") {
            if (!PacingPreset::named(value)) {
                std::string names;
                for (const std::string_view name : PacingPreset::names()) {
                    names += (names.empty() ? "" : ", ") + std::string(name);
                }
                throw UsageError("--tempo wants one of " + names + ", not \"" + value + "\"");
            }
            options.tempo = value;
        } else if (option == "--held-end") {
            if (value != "kana" && value != "poem") {
                throw UsageError("--held-end wants kana or poem, not \"" + value + "\"");
            }
            options.heldEnd = value == "poem" ? InstallationMaker::HeldEnd::WholePoem
                                              : InstallationMaker::HeldEnd::LastKana;
        } else {
            throw UsageError("unknown option \"" + option + "\"");
        }
    }
    if (options.help) {
        return options;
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
    if (options.help) {
        out << kUsage << kHelpBeforeFont << (defaultFont.empty() ? "none" : defaultFont)
            << kHelpAfterFont;
        return 0;
    }
    try {
        const PoemFile poems = PoemFile::parse(readFile(options.poems), options.poems);
        const FreeTypeGlyphSource glyphs(options.font);
        const Cp932Encoder encoder;
        const std::unique_ptr<FramePacing> pacing = PacingPreset::named(options.tempo);
        const InstallationMaker maker(glyphs, options.font, encoder, options.size, *pacing,
                                      options.heldEnd);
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
