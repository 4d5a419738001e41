/*
 * Runs the whole command as a user would, from its arguments to the files on disk, and checks the
 * exit status, the messages and the bytes written. The fixture gives each test its own scratch
 * folder, turns the arguments into wide strings and keeps the output of the latest run for the
 * checks. Status 0 means the work was done, 1 that an input or the output folder was at fault, and
 * 2 that the command line was, in which case the usage follows the message. Several tests compare
 * whole folders of output as maps from path to bytes.
 */
#include "tools/make_installation/InstallationCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "core/data/BmpInspector.h"
#include "native/Utf8.h"
#include "tools/make_installation/Cp932Encoder.h"
#include "tools/make_installation/FreeTypeGlyphSource.h"

namespace honokaze {
namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, removed afterwards.
class InstallationCommandTest : public testing::Test {
protected:
    void SetUp() override {
        // GoogleTest knows the current test during SetUp() already, so its name can keep the
        // folders of this fixture's tests apart.
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::path(HONOKAZE_SCRATCH_FOLDER) / ("command_" + std::string(test->name()));
        // A run that was broken off never reached TearDown(). Its leftovers would spoil the tests
        // that expect an empty folder or an exact set of files.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A run with English messages, its lines joined in out_ and err_.
    int run(const std::vector<std::string>& args) {
        // The language option goes in front, so the arguments of a test stay in the order it gives
        // them.
        std::vector<std::string> english = {"--lang=en"};
        english.insert(english.end(), args.begin(), args.end());
        return runAsTyped(english);
    }

    int runAsTyped(const std::vector<std::string>& args) {
        std::vector<std::wstring> wide;
        for (const std::string& arg : args) {
            wide.push_back(Utf8::wideOf(arg));
        }
        // The font given here is the one used when the arguments name no other with --font.
        const CommandResult result =
            InstallationCommand::run(wide, FreeTypeGlyphSource::choice(HONOKAZE_FONT_FILE));
        // str() replaces the old text, so out_ and err_ hold the latest run only. A test must
        // check them before it runs the command again.
        out_.str(joined(result.out));
        err_.str(joined(result.err));
        return result.status;
    }

    static std::string joined(const std::vector<std::wstring>& lines) {
        std::string text;
        for (const std::wstring& line : lines) {
            // Each line ends with a newline, the last one too, so no lines at all give an empty
            // string and exact comparisons need the final newline.
            text += Utf8::ofWide(line) + "\n";
        }
        return text;
    }

    std::string write(const std::string& name, const std::string& text) {
        const fs::path path = folder_ / name;
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before its path is handed to the command. Binary mode keeps the line ends as
        // the test wrote them.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    static std::string read(const fs::path& path) {
        std::ifstream stream(path, std::ios::binary);
        std::stringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    fs::path folder_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(InstallationCommandTest, WritesAnInstallationWhoseEveryLineHasAPicture) {
    const fs::path out = folder_ / "demo";
    ASSERT_EQ(run({"--poems", HONOKAZE_POEMS_FILE, "--out", out.string()}), 0) << err_.str();

    // The pictures on disk, by the CP932 line a frame file would name them with.
    const Cp932Encoder encoder;
    // Frame files hold CP932 while the file names are Unicode, so the names are converted once
    // here and each line can then be looked up as raw bytes.
    std::set<std::string> pictures;
    for (const fs::directory_entry& entry : fs::directory_iterator(out / "50")) {
        // u8string() gives UTF-8 on every platform, whereas string() would follow the platform's
        // narrow encoding.
        const std::u8string stem = entry.path().stem().u8string();
        const auto name = Utf8::decode(std::string(stem.begin(), stem.end()));
        ASSERT_TRUE(name.has_value());
        EXPECT_EQ(entry.path().extension(), ".bmp");
        pictures.insert(*encoder.encode(*name));
    }
    EXPECT_TRUE(pictures.contains("\x91\xE8"));  // 題
    EXPECT_TRUE(pictures.contains("\x82\x58"));  // ９
    EXPECT_TRUE(pictures.contains("\x8A\xD4"));  // 間

    std::size_t frameFiles = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(out / "fuda")) {
        SCOPED_TRACE(entry.path().filename().string());
        ++frameFiles;
        const std::string text = read(entry.path());
        ASSERT_TRUE(text.ends_with("\r\n"));
        std::size_t start = 0;
        // Each step takes the bytes up to the next CR LF and goes on after both. An empty line
        // would look up an empty name and fail, as no picture has one.
        while (start < text.size()) {
            const std::size_t end = text.find("\r\n", start);
            ASSERT_NE(end, std::string::npos);
            EXPECT_TRUE(pictures.contains(text.substr(start, end - start)));
            start = end + 2;
        }
    }
    // A hundred cards and the test file checked for below.
    EXPECT_EQ(frameFiles, 101u);
    EXPECT_TRUE(fs::exists(out / "fuda" / "test.fuda"));

    // The program's own check accepts every picture, at the large layout's picture size.
    for (const fs::directory_entry& entry : fs::directory_iterator(out / "50")) {
        SCOPED_TRACE(entry.path().filename().string());
        const auto checked = BmpInspector::check(read(entry.path()));
        ASSERT_TRUE(std::holds_alternative<BmpInfo>(checked));
        const BmpInfo& info = std::get<BmpInfo>(checked);
        EXPECT_EQ(info.width, 722);
        EXPECT_EQ(info.height, 673);
        EXPECT_EQ(info.bitCount, 8);
        EXPECT_EQ(info.paletteEntries, 256u);
        const std::u8string stem = entry.path().stem().u8string();
        // True for everything but the rest, title and end pictures, so the pictures of whole poems
        // count here as well. Those three are stored uncompressed and all others as RLE8.
        const bool kana = stem != u8"\u9593" && stem != u8"\u984C" && stem != u8"\uFF19";
        EXPECT_EQ(info.compression, kana ? BmpCompression::Rle8 : BmpCompression::Rgb);
    }
}

TEST_F(InstallationCommandTest, BadInputStopsWithTheFileAndLineAndWritesNothing) {
    const std::string poems = read(HONOKAZE_POEMS_FILE);
    // The newline in front makes the search match the key only at the start of a line.
    const std::size_t card5 = poems.find("\n005\t");
    ASSERT_NE(card5, std::string::npos);
    std::string spoiled = poems;
    // Without its first space the poem's first two phrases run together, which leaves four of the
    // five.
    spoiled.replace(spoiled.find(' ', card5), 1, "");  // poem 5 now has four phrases
    const std::string file = write("spoiled.txt", spoiled);
    const int line = static_cast<int>(std::count(poems.begin(), poems.begin() + card5, '\n')) + 2;
    const fs::path out = folder_ / "demo";

    EXPECT_EQ(run({"--poems", file, "--out", out.string()}), 1);
    EXPECT_NE(err_.str().find(file + ":" + std::to_string(line) + ": poem 005 has 4 phrases"),
              std::string::npos)
        << err_.str();
    // The folder itself must not appear either: the poems are checked before anything is made.
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(InstallationCommandTest, MissingFilesAreNamed) {
    const std::string missing = (folder_ / "missing.txt").string();
    // A missing input gives status 1, unlike the mistakes in the command line, which give 2.
    EXPECT_EQ(run({"--poems", missing, "--out", (folder_ / "demo").string()}), 1);
    EXPECT_NE(err_.str().find(missing + ": file not found"), std::string::npos) << err_.str();

    const std::string noFont = (folder_ / "missing.ttf").string();
    EXPECT_EQ(run({"--poems", HONOKAZE_POEMS_FILE, "--font", noFont, "--out",
                   (folder_ / "demo").string()}),
              1);
    EXPECT_NE(err_.str().find(noFont + ": font not found"), std::string::npos) << err_.str();

    // The file exists and is named like a font, so it is its content that must be refused.
    const std::string notFont = write("poems.ttf", "not a font");
    EXPECT_EQ(run({"--poems", HONOKAZE_POEMS_FILE, "--font", notFont, "--out",
                   (folder_ / "demo").string()}),
              1);
    EXPECT_NE(err_.str().find(notFont + ": not a font"), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists(folder_ / "demo"));
}

TEST_F(InstallationCommandTest, BadCommandLinesShowTheUsage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The files p and o need not exist, since the fault in the command line must be reported with
    // status 2. The sizes probe the limits from just outside: 16385 is one past the longest side,
    // and 8192 x 2049 is one row more than the 16777216 pixels allowed, though each side alone
    // would pass. An option given twice is caught in either spelling, and after "--" even
    // "--width" is a plain argument.
    for (const Case& testCase : {
             Case{{}, "--poems and --out are required"},
             Case{{"--poems", "p.txt"}, "--poems and --out are required"},
             Case{{"--poems"}, "--poems wants a value"},
             Case{{"--colour", "red"}, "unknown option \"--colour\""},
             Case{{"p.txt"}, "unexpected argument \"p.txt\""},
             Case{{"--width", "12", "--poems", "p", "--out", "o"}, "--width wants a whole number"},
             Case{{"--height", "6oo", "--poems", "p", "--out", "o"},
                  "--height wants a whole number"},
             Case{{"--tempo", "fast", "--poems", "p", "--out", "o"},
                  "--tempo wants one of even, current, classic, not \"fast\""},
             Case{{"--width=64", "--width", "60", "--poems", "p", "--out", "o"},
                  "--width is given twice"},
             Case{{"--help=yes"}, "--help takes no value"},
             Case{{"--poems", "p", "--out", "o", "--", "--width"},
                  "unexpected argument \"--width\""},
             Case{{"--held-end", "card", "--poems", "p", "--out", "o"},
                  "--held-end wants kana or poem, not \"card\""},
             // The program's own limits (BmpInspector): a side, and the pixels in all.
             Case{{"--width", "16385", "--poems", "p", "--out", "o"},
                  "--width wants a whole number from 32 to 16384, not \"16385\""},
             Case{{"--width", "8192", "--height", "2049", "--poems", "p", "--out", "o"},
                  "a picture of 8192 x 2049 has 16785408 pixels, more than the 16777216 (4096 x "
                  "4096) the program shows"},
             Case{{"--overwrite", "--keep-mine", "--poems", "p", "--out", "o"},
                  "--overwrite and --keep-mine cannot go together"},
             Case{{"--width", "4097", "--height", "4096", "--poems", "p", "--out", "o"},
                  "a picture of 4097 x 4096 has 16781312 pixels"},
         }) {
        SCOPED_TRACE(testCase.message);
        EXPECT_EQ(run(testCase.args), 2);
        // Only a part of the output is looked for, as the usage follows the message.
        EXPECT_NE(err_.str().find(testCase.message), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find("usage: make_installation"), std::string::npos);
    }
}

TEST_F(InstallationCommandTest, SpeaksJapaneseByDefault) {
    const std::string missing = (folder_ / "missing.txt").string();
    EXPECT_EQ(runAsTyped({"--poems", missing, "--out", (folder_ / "demo").string()}), 1);
    // Compares the whole output, so this also shows that a missing file does not bring up the
    // usage.
    EXPECT_EQ(err_.str(), "make_installation: " + missing + ": ファイルが見つかりません。\n");

    EXPECT_EQ(runAsTyped({"--colour", "red"}), 2);
    // rfind() with position 0 can match only at the start, so the message must come first and the
    // usage directly after it.
    EXPECT_EQ(
        err_.str().rfind("make_installation: 知らないオプションです: \"--colour\"\n使い方: ", 0),
        0u)
        << err_.str();
    // With a language it does not know, the command complains in the default one.
    EXPECT_EQ(runAsTyped({"--lang", "de"}), 2);
    EXPECT_NE(err_.str().find("--lang には ja か en を指定してください"), std::string::npos);
    EXPECT_EQ(runAsTyped({"--help"}), 0);
    EXPECT_EQ(out_.str().rfind("使い方: make_installation --poems ファイル", 0), 0u) << out_.str();
}

TEST_F(InstallationCommandTest, AFileForTheFolderOrInItsWayIsNamedAndLeftAlone) {
    const std::string file = write("karuta", "a file");
    // The output path is an existing file here, and below it is a folder that would have to lie
    // inside that file. Both must fail with status 1 and leave the file's content as it was.
    EXPECT_EQ(run({"--poems", HONOKAZE_POEMS_FILE, "--out", file, "--width=64", "--height=60"}), 1);
    EXPECT_EQ(err_.str(), "make_installation: " + file + ": not a folder\n");
    EXPECT_EQ(read(file), "a file");

    const std::string under = (fs::path(file) / "sub").string();
    EXPECT_EQ(run({"--poems", HONOKAZE_POEMS_FILE, "--out", under, "--width=64", "--height=60"}),
              1);
    EXPECT_NE(err_.str().find(": cannot be written: a file stands where a folder should"),
              std::string::npos)
        << err_.str();
    // The standard library's own wording must not reach the user: the message above names the
    // cause instead.
    EXPECT_EQ(err_.str().find("filesystem error"), std::string::npos) << err_.str();
    EXPECT_EQ(read(file), "a file");
}

TEST_F(InstallationCommandTest, ARunLeavesNoStagingBehindAndWhatItDidNotMakeAlone) {
    const fs::path out = folder_ / "demo";
    // The folder is not empty beforehand: one foreign file lies in a folder the run fills, the
    // other beside the installation.
    fs::create_directories(out / "fuda");
    std::ofstream(out / "fuda" / "old.fuda") << "the organiser's own";
    std::ofstream(out / "honokaze.exe") << "the program beside the installation";
    ASSERT_EQ(
        run({"--poems", HONOKAZE_POEMS_FILE, "--out", out.string(), "--width=64", "--height=60"}),
        0)
        << err_.str();
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(out)) {
        names.insert(entry.path().filename().string());
    }
    // The sets must be equal, so a staging entry left in the folder would fail here just as a
    // missing result would.
    EXPECT_EQ(names,
              (std::set<std::string>{"50", "fuda", "honokaze.exe", "make_installation.txt"}));
    EXPECT_EQ(read(out / "fuda" / "old.fuda"), "the organiser's own");
    EXPECT_EQ(read(out / "honokaze.exe"), "the program beside the installation");
}

TEST_F(InstallationCommandTest, HelpShowsEveryOptionAndMakesNothing) {
    EXPECT_EQ(run({"--help"}), 0);
    // Help that was asked for goes to the normal output with status 0. After a mistake the usage
    // goes to the error output.
    EXPECT_EQ(err_.str(), "");
    const std::string help = out_.str();
    EXPECT_EQ(help.rfind("usage: make_installation", 0), 0u) << help;
    // The font path is among these texts because the help names the default font.
    const std::vector<std::string> expected = {
        "--poems FILE", "--out DIR", "--font FILE", "--width N", "--height N", "--tempo NAME",
        "even", "current", "classic", "--held-end WHAT", "kana", "poem", HONOKAZE_FONT_FILE,
        "--lang ja|en",
        // The program's limit, and the option that lets a run replace the organiser's files.
        "32 - 16384", "4096 x 4096 pixels the program shows", "--overwrite", "--keep-mine",
        "make_installation.txt"};
    for (const std::string& text : expected) {
        EXPECT_NE(help.find(text), std::string::npos) << text;
    }
    EXPECT_TRUE(fs::is_empty(folder_));
}

// Every file under root by its relative path.
std::map<std::string, std::string> filesUnder(const fs::path& root) {
    // Names and contents sit in one map, so comparing two of them finds a missing file, an extra
    // one and a changed byte alike.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream stream(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << stream.rdbuf();
            files[fs::relative(entry.path(), root).string()] = bytes.str();
        }
    }
    return files;
}

TEST_F(InstallationCommandTest, TheDefaultPacingIsTheEvenTempoByteForByte) {
    // Makes a small installation in a folder of its own and returns all its files. The folder
    // names differ between the runs compared, so equal results also mean that no file, the record
    // included, mentions where it was written.
    const auto make = [&](const std::string& name, std::vector<std::string> extra) {
        const fs::path out = folder_ / name;
        std::vector<std::string> args = {
            "--poems", HONOKAZE_POEMS_FILE, "--out", out.string(), "--width",
            "64",      "--height",          "60"};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(run(args), 0) << err_.str();
        return filesUnder(out);
    };
    const auto byDefault = make("default", {});
    // 101 frame files, 69 pictures, 101 whole poems: the demo's, and the record.
    ASSERT_EQ(byDefault.size(), 272u);
    EXPECT_TRUE(
        byDefault.contains("50/\xE6\xAD\x8C"
                           "001.bmp"));  // 歌001
    // Equality covers the record too, so it must read the same whether the tempo was typed or left
    // to the default.
    EXPECT_EQ(make("even", {"--tempo", "even"}), byDefault);

    // The presets only move the frames: the same pictures, other frame files.
    for (const std::string tempo : {"current", "classic"}) {
        SCOPED_TRACE(tempo);
        const auto paced = make(tempo, {"--tempo", tempo});
        // With equal counts, at() below finds any picture that has another name: it throws, and
        // the test fails.
        ASSERT_EQ(paced.size(), byDefault.size());
        for (const auto& [path, bytes] : byDefault) {
            if (path.starts_with("50/")) {
                EXPECT_EQ(paced.at(path), bytes) << path;
            }
        }
        // One card is enough to show that the preset has an effect. Without this a tempo that was
        // ignored would pass.
        EXPECT_NE(paced.at("fuda/001.fuda"), byDefault.at("fuda/001.fuda"));
    }
}

TEST_F(InstallationCommandTest, TheShippedPoemsFileIsTheDemosWithNotesInJapaneseForNotepad) {
    const std::string shipped = read(HONOKAZE_SHIPPED_POEMS_FILE);
    ASSERT_TRUE(shipped.starts_with("\xEF\xBB\xBF# \xE7\xAB\xB6\xE6\x8A\x80"))  // BOM, "# 競技"
        << shipped.substr(0, 80);
    EXPECT_EQ(shipped.find("Format (UTF-8)"), std::string::npos) << "no English notes";
    for (std::size_t at = shipped.find('\n'); at != std::string::npos;
         at = shipped.find('\n', at + 1)) {
        // Stops at the first bad line. The index cannot fall below zero, because the check above
        // has made sure that the file starts with the byte order mark and not with a newline.
        ASSERT_EQ(shipped[at - 1], '\r') << "a line without CR LF at byte " << at;
    }
    const auto make = [&](const std::string& name, const std::string& poems) {
        const fs::path out = folder_ / name;
        EXPECT_EQ(run({"--poems", poems, "--out", out.string(), "--width=64", "--height=60"}), 0)
            << err_.str();
        return filesUnder(out);
    };
    // The two files differ in their notes, but the installations must not. The comparison takes in
    // the record, so neither the notes nor the path of the poems file may show in it.
    EXPECT_EQ(make("shipped", HONOKAZE_SHIPPED_POEMS_FILE), make("demo", HONOKAZE_POEMS_FILE));
}

TEST_F(InstallationCommandTest, NamesEveryFaultOfThePoemsFileALineEach) {
    std::string text = read(HONOKAZE_POEMS_FILE);
    // Two poems with a space at their end, in a file saved by Notepad as UTF-8 with its mark.
    for (const std::string key : {"\n001\t", "\n050\t"}) {
        // The + 1 steps over the newline that begins the key. The next newline found is then the
        // one that ends the poem's line, and the space goes in just before it.
        text.insert(text.find('\n', text.find(key) + 1), " ");
    }
    const std::string poems = write("poems.txt", "\xEF\xBB\xBF" + text);
    EXPECT_EQ(run({"--poems", poems, "--out", (folder_ / "out").string()}), 1);
    std::vector<std::string> lines;
    std::istringstream err(err_.str());
    for (std::string line; std::getline(err, line);) {
        lines.push_back(line);
    }
    // Exactly two lines: both faults are reported in one run, and the byte order mark causes none
    // of its own.
    ASSERT_EQ(lines.size(), 2u) << err_.str();
    // Only the first line carries the program's name. The second starts with the path of the poems
    // file.
    EXPECT_TRUE(lines[0].starts_with("make_installation: " + poems + ":")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with(poems + ":")) << lines[1];
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.ends_with("ends with a space: remove it")) << line;
    }
    EXPECT_FALSE(fs::exists(folder_ / "out"));
}

}  // namespace
}  // namespace honokaze
