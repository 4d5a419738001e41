/*
 * Writes small sets of files into a scratch folder with InstallationWriter and compares the
 * folder, byte for byte, with what it held before. kFirst makes an installation with its record,
 * the organiser's files are put beside it, and kSecond then asks for files to be added, replaced
 * and removed. Each call builds a new writer, so one run knows of another only through the disk.
 * CancelAt and RefusingAccess break a run off at a chosen step, and their tests raise that step
 * until a run completes. A run that is broken off or refused must leave the folder as it was.
 */
#include "tools/make_installation/InstallationWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/make_installation/InstallationError.h"
#include "tools/make_installation/InstallationRecord.h"

namespace honokaze {
namespace {

namespace fs = std::filesystem;
using Reason = InstallationOutcome::InTheWay::Reason;
using Status = InstallationOutcome::Status;
using Others = InstallationWriter::Others;

// Every file and folder under root: a file by its bytes, a folder as "<folder>".
std::map<std::string, std::string> tree(const fs::path& root) {
    std::map<std::string, std::string> entries;
    // A missing root gives an empty map, just as an empty folder does, so a test that must tell
    // them apart asks fs::exists as well.
    if (!fs::exists(root)) {
        return entries;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        if (entry.is_directory()) {
            entries[relative] = "<folder>";
        } else {
            std::ifstream stream(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << stream.rdbuf();
            entries[relative] = bytes.str();
        }
    }
    return entries;
}

// Makes the folders above the file and replaces the bytes of a file already there. A plain file in
// the place of one of those folders, or a folder at the path itself, has to be removed first.
void put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Two runs of the maker: the first, then one with other bytes for every file, one file more
// and one file fewer.
const InstallationMaker::Files kFirst = {
    {"fuda/001.fuda", "frames 1"},
    {"50/\xE3\x81\x82.bmp", "picture a"},  // あ
    {"50/\xE3\x81\x86.bmp", "picture u"},  // う, which the second run does not make
    {"50/\xE9\xA1\x8C.bmp", "title"},      // 題
};
const InstallationMaker::Files kSecond = {
    {"fuda/001.fuda", "frames 1, paced anew"},
    {"50/\xE3\x81\x82.bmp", "picture a, drawn anew"},
    {"50/\xE3\x81\x84.bmp", "picture i"},  // い, new
    {"50/\xE9\xA1\x8C.bmp", "title, drawn anew"},
};
// Keys of the two maps above. The tests expect the outcome's lists in byte order: あ, い, う, 題, and
// 50/ before fuda/.
const std::string kTitle = "50/\xE9\xA1\x8C.bmp";
const std::string kA = "50/\xE3\x81\x82.bmp";
const std::string kI = "50/\xE3\x81\x84.bmp";
const std::string kU = "50/\xE3\x81\x86.bmp";

// Cancels at the nth time it is asked.
class CancelAt : public MakeProgress {
public:
    explicit CancelAt(int nth) : left_(nth) {}
    // Counts down in a const method, hence the mutable member. For 3 the answers are no, no, yes
    // and then no again, so the cancel is given once and a run that ignored it would go on to the
    // end.
    bool cancelRequested() const override { return --left_ == 0; }
    int asked(int nth) const { return nth - left_; }

private:
    mutable int left_;
};

// The system's access, but for one move that the system refuses as another program's.
class RefusingAccess : public FolderAccess {
public:
    explicit RefusingAccess(int refusedMove) : left_(refusedMove) {}

    Kind kindOf(const fs::path& path) const override { return real().kindOf(path); }
    std::string read(const fs::path& file) const override { return real().read(file); }
    void create(const fs::path& file, std::string_view bytes) const override {
        real().create(file, bytes);
    }
    void makeFolder(const fs::path& folder) const override { real().makeFolder(folder); }
    void move(const fs::path& from, const fs::path& to) const override {
        // Throws before anything is moved. Later calls take left_ below 0 and go through, so the
        // writer can still move files back while it undoes the run.
        if (--left_ == 0) {
            throw FolderFault{from, SystemCause{SystemCause::Kind::InUse, {}, 0}};
        }
        real().move(from, to);
    }
    void removeFile(const fs::path& file) const override { real().removeFile(file); }
    void removeEmptyFolder(const fs::path& folder) const override {
        real().removeEmptyFolder(folder);
    }
    std::vector<fs::path> list(const fs::path& folder) const override {
        return real().list(folder);
    }

    // True once the chosen move was tried. False after a run means that it needed fewer moves than
    // that number, so there are none left to refuse.
    bool refused() const { return left_ <= 0; }

private:
    static const FolderAccess& real() { return FolderAccess::system(); }

    mutable int left_;
};

class InstallationWriterTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::path(HONOKAZE_SCRATCH_FOLDER) / ("writer_" + std::string(test->name()));
        fs::remove_all(root_);
        // Only the root is made. folder_ stays missing, so a first run has to create it itself.
        fs::create_directories(root_);
        folder_ = root_ / "karuta";
    }
    void TearDown() override { fs::remove_all(root_); }

    InstallationOutcome write(const InstallationMaker::Files& files, Others others = Others::Refuse,
                              const FolderAccess& access = FolderAccess::system(),
                              MakeProgress& progress = MakeProgress::none()) {
        return InstallationWriter(folder_.string(), access).write(files, others, progress);
    }

    // The folder after the first run, with the organiser's own files beside it.
    void firstRunAndTheOrganisersFiles() {
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_EQ(write(kFirst).status, Status::Written);
        put(folder_ / "\xE3\x83\xA1\xE3\x83\xA2.txt", "notes");  // メモ.txt
        // With the notes at the top, these lie in both of the maker's folders and in a subfolder,
        // so a run that cleared a whole folder would be noticed.
        put(folder_ / "50" / "mine.bmp", "the organiser's own picture");
        put(folder_ / "50" / "old" / "kept.bmp", "in a folder of the organiser's");
        put(folder_ / "fuda" / "mine.fuda", "the organiser's own frames");
    }

    fs::path root_;
    fs::path folder_;
};

TEST_F(InstallationWriterTest, AFirstRunWritesEveryFileAndItsRecord) {
    const InstallationOutcome outcome = write(kFirst);
    ASSERT_EQ(outcome.status, Status::Written) << outcome.message.english;
    EXPECT_EQ(outcome.written.size(), kFirst.size());
    EXPECT_TRUE(outcome.replaced.empty());
    EXPECT_TRUE(outcome.removed.empty());

    auto files = tree(folder_);
    // The record has to know each file by path and bytes, since later runs tell the maker's files
    // from the organiser's by it.
    const auto record = InstallationRecord::parse(files.at("make_installation.txt"));
    ASSERT_TRUE(record.has_value());
    for (const auto& [path, bytes] : kFirst) {
        EXPECT_EQ(files.at(path), bytes);
        EXPECT_TRUE(record->holds(path, bytes)) << path;
    }
    files.erase("make_installation.txt");
    files.erase("fuda");
    files.erase("50");
    // Without the record and the two folder entries, exactly the four made files must remain; a
    // staging file or folder would raise the count.
    EXPECT_EQ(files.size(), kFirst.size()) << "no staging left behind";
    // The message shows paths with the platform's separator, while the outcome's lists keep
    // forward slashes, so the expected text is built through fs::path.
    EXPECT_EQ(outcome.message.english,
              "wrote to " + folder_.string() +
                  ": 4 new files, 0 replaced, 0 removed, 0 left as they were the same.\n"
                  "  new: " +
                  (fs::path("50") / "\xE3\x81\x82.bmp").string() + ", " +
                  (fs::path("50") / "\xE3\x81\x86.bmp").string() + ", " +
                  (fs::path("50") / "\xE9\xA1\x8C.bmp").string() + ", " +
                  (fs::path("fuda") / "001.fuda").string());
}

TEST_F(InstallationWriterTest, ARerunReplacesAndRemovesOnlyItsOwnAndLeavesTheOrganisersAlone) {
    firstRunAndTheOrganisersFiles();
    const auto before = tree(folder_);

    const InstallationOutcome outcome = write(kSecond);
    ASSERT_EQ(outcome.status, Status::Written) << outcome.message.english;
    // Of the paths in kSecond only い is new, three have other bytes than in kFirst, and う is no
    // longer made: one written, three replaced, one removed.
    EXPECT_EQ(outcome.written, std::vector<std::string>{kI});
    EXPECT_EQ(outcome.replaced, (std::vector<std::string>{kA, kTitle, "fuda/001.fuda"}));
    EXPECT_EQ(outcome.removed, std::vector<std::string>{kU});

    // The expected tree is the old one without う, overlaid with kSecond. The record is taken out
    // of both sides, because its content changes with the files it lists.
    auto expected = before;
    expected.erase(kU);
    for (const auto& [path, bytes] : kSecond) {
        expected[path] = bytes;
    }
    auto after = tree(folder_);
    expected.erase("make_installation.txt");
    after.erase("make_installation.txt");
    EXPECT_EQ(after, expected) << "the organiser's notes, pictures and folder are as they were";

    // Once more, the same: nothing to do.
    const InstallationOutcome again = write(kSecond);
    // The disk already has these bytes, so all four files count as unchanged and none is written
    // again.
    EXPECT_EQ(again.unchanged.size(), kSecond.size());
    EXPECT_TRUE(again.written.empty() && again.replaced.empty() && again.removed.empty());
}

TEST_F(InstallationWriterTest, AFileWithTheVeryBytesIsTakenAsTheMakersAndOthersAreKept) {
    // An installation made before the record existed, or copied without it.
    for (const auto& [path, bytes] : kFirst) {
        put(folder_ / fs::path(path), bytes);
    }
    // No record exists here, yet nothing is refused under the default Others::Refuse, because a
    // file with exactly the bytes to be written is not in the way.
    const InstallationOutcome same = write(kFirst);
    ASSERT_EQ(same.status, Status::Written) << same.message.english;
    EXPECT_EQ(same.unchanged.size(), kFirst.size());
    // Now in the record: a later run may replace them.
    EXPECT_EQ(write(kSecond).status, Status::Written);

    // A file of the record changed since, which the next run does not make, stays.
    put(folder_ / "50" / "\xE3\x81\x84.bmp", "the organiser drew i again");
    // kFirst does not make い, so an untouched い would be removed here, as う is in the rerun test.
    // The changed one is listed as kept, and the run still succeeds because no file of kFirst
    // needs that path.
    const InstallationOutcome outcome = write(kFirst);
    ASSERT_EQ(outcome.status, Status::Written) << outcome.message.english;
    EXPECT_EQ(outcome.kept, std::vector<std::string>{kI});
    EXPECT_EQ(tree(folder_).at(kI), "the organiser drew i again");
}

// arrange works on a folder that already holds the first run and the organiser's files. paths and
// reasons belong together by index, in the order in which the outcome lists them.
struct InTheWayCase {
    const char* name;
    std::function<void(const fs::path& folder)> arrange;
    std::vector<std::string> paths;
    std::vector<Reason> reasons;
    bool keepable;  // files that can stay where they are
};

// GoogleTest finds this through the namespace of the row and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const InTheWayCase& row, std::ostream* out) {
    *out << row.name;
}

class InTheWayTest : public InstallationWriterTest,
                     public testing::WithParamInterface<InTheWayCase> {};

// Tries the three policies on one folder in turn: Refuse must change nothing, Keep writes around
// the organiser's file where it can stay, and Replace puts the maker's file there. The order
// counts, as each step starts from what the one before left.
TEST_P(InTheWayTest, IsRefusedByNameUnlessOverwriteIsAskedFor) {
    firstRunAndTheOrganisersFiles();
    GetParam().arrange(folder_);
    const auto before = tree(folder_);

    const InstallationOutcome refused = write(kSecond);
    ASSERT_EQ(refused.status, Status::Refused) << refused.message.english;
    std::vector<std::string> paths;
    std::vector<Reason> reasons;
    for (const InstallationOutcome::InTheWay& item : refused.refused) {
        paths.push_back(item.path);
        reasons.push_back(item.reason);
        EXPECT_NE(refused.message.english.find(fs::path(item.path).make_preferred().string()),
                  std::string::npos)
            << refused.message.english;
    }
    EXPECT_EQ(paths, GetParam().paths);
    EXPECT_EQ(reasons, GetParam().reasons);
    // Without a record (the organiser's file in its place) the message says why all are named.
    EXPECT_EQ(refused.message.english.find("the folder holds no record") != std::string::npos,
              GetParam().paths.back() == "make_installation.txt")
        << refused.message.english;
    EXPECT_NE(refused.message.english.find("this run changed nothing"), std::string::npos);
    EXPECT_NE(refused.message.japanese.find("--overwrite"), std::string::npos);
    EXPECT_TRUE(refused.written.empty() && refused.replaced.empty() && refused.removed.empty());
    EXPECT_EQ(tree(folder_), before);

    const InstallationOutcome kept = write(kSecond, Others::Keep);
    // A folder where a file goes, or a plain file in the place of a folder or the record, cannot
    // stay while the run writes. Keep then refuses as well, and the first message must not offer
    // --keep-mine.
    if (!GetParam().keepable) {
        EXPECT_EQ(kept.status, Status::Refused) << kept.message.english;
        EXPECT_EQ(tree(folder_), before);
        EXPECT_EQ(refused.message.japanese.find("--keep-mine"), std::string::npos);
    } else {
        ASSERT_EQ(kept.status, Status::Written) << kept.message.english;
        EXPECT_EQ(kept.kept, GetParam().paths);
        const auto after = tree(folder_);
        for (const auto& [path, bytes] : kSecond) {
            // A keepable row has a single path, so front() is the one file that must still have
            // its old bytes; the others have the new ones.
            EXPECT_EQ(after.at(path), kept.kept.front() == path ? before.at(path) : bytes) << path;
        }
        // Still the organiser's: kept again, or refused, by the next run.
        EXPECT_EQ(write(kSecond).status, Status::Refused);
        EXPECT_NE(refused.message.japanese.find("--keep-mine"), std::string::npos);
    }

    // A keepable row comes here after its Keep run, the others with the arrangement untouched.
    // Both must end with the maker's bytes, even where a folder with a file inside stood at the
    // path.
    const InstallationOutcome overwritten = write(kSecond, Others::Replace);
    ASSERT_EQ(overwritten.status, Status::Written) << overwritten.message.english;
    const auto after = tree(folder_);
    for (const auto& [path, bytes] : kSecond) {
        EXPECT_EQ(after.at(path), bytes);
    }
    // What was not in the way is as it was.
    for (const std::string path : {"50/mine.bmp", "50/old/kept.bmp", "fuda/mine.fuda"}) {
        // The row with a plain file named 50 has removed that folder and the organiser's files in
        // it, so only files still there before the runs are compared.
        if (before.contains(path)) {
            EXPECT_EQ(after.at(path), before.at(path)) << path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InTheWayTest,
    testing::Values(
        InTheWayCase{"TheOrganisersTitle",
                     [](const fs::path& folder) {
                         // The record lists the title with other bytes, hence Changed. The い of
                         // the next row lies at a path that the record does not list, hence
                         // NotMade.
                         put(folder / "50" / "\xE9\xA1\x8C.bmp", "the club's own title");
                     },
                     {kTitle},
                     {Reason::Changed},
                     true},
        InTheWayCase{"ThePictureTheMakerNowMakes",
                     [](const fs::path& folder) {
                         put(folder / "50" / "\xE3\x81\x84.bmp", "the organiser's i");
                     },
                     {kI},
                     {Reason::NotMade},
                     true},
        InTheWayCase{"AFolderWhereAFileGoes",
                     [](const fs::path& folder) {
                         // The file has to go first, or no folder could be made under the same
                         // name.
                         fs::remove(folder / "fuda" / "001.fuda");
                         put(folder / "fuda" / "001.fuda" / "inside.txt", "a folder's file");
                     },
                     {"fuda/001.fuda"},
                     {Reason::Folder},
                     false},
        InTheWayCase{"APlainFileNamedFifty",
                     [](const fs::path& folder) {
                         // Three files of kSecond go below 50, but the outcome names the plain
                         // file once instead of each of them.
                         fs::remove_all(folder / "50");
                         put(folder / "50", "a plain file");
                     },
                     {"50"},
                     {Reason::FileForFolder},
                     false},
        InTheWayCase{"AFileInThePlaceOfTheRecord",
                     [](const fs::path& folder) {
                         // With the record overwritten, あ, 題 and the frame file differ from
                         // kSecond and cannot be known as the maker's, so they are NotMade like
                         // the notes. い is not on the disk and う is not made by this run, so
                         // neither is in the way.
                         put(folder / "make_installation.txt", "the organiser's notes");
                     },
                     {kA, kTitle, "fuda/001.fuda", "make_installation.txt"},
                     {Reason::NotMade, Reason::NotMade, Reason::NotMade, Reason::NotMade},
                     false}),
    [](const testing::TestParamInfo<InTheWayCase>& info) { return info.param.name; });

TEST_F(InstallationWriterTest, ARefusalOfTheSystemAtAnyMoveLeavesTheFolderAsItWas) {
    // Every move of a first run into a missing folder, and of a rerun beside the organiser's
    // files, refused in turn.
    for (const bool rerun : {false, true}) {
        // The number of moves is the writer's affair, so the loop has no upper bound: if a run
        // makes 6 moves, passes 1 to 6 are refused and pass 7 completes and ends it.
        for (int move = 1;; ++move) {
            SCOPED_TRACE((rerun ? "rerun, move " : "first run, move ") + std::to_string(move));
            // Gives each pass the same start, even if the pass before it failed to restore the
            // folder.
            fs::remove_all(folder_);
            if (rerun) {
                firstRunAndTheOrganisersFiles();
            }
            const auto before = tree(folder_);
            const RefusingAccess access(move);
            // There is no failure call after write, because the last pass should complete. A
            // refused move that raised no error would still show, as the tree is compared either
            // way.
            try {
                write(kSecond, Others::Refuse, access);
            } catch (const InstallationError& error) {
                EXPECT_NE(std::string(error.what()).find("another program has it open"),
                          std::string::npos)
                    << error.what();
            }
            if (!access.refused()) {
                EXPECT_GE(move, 4) << "a run moves every file it puts";
                break;
            }
            EXPECT_EQ(tree(folder_), before);
            // An empty tree does not prove that the folder is gone. A first run must also take
            // back the folder it made, while a rerun must leave it.
            EXPECT_EQ(fs::exists(folder_), rerun);
        }
    }
}

TEST_F(InstallationWriterTest, ACancelAtAnyFileLeavesTheFolderAsItWas) {
    firstRunAndTheOrganisersFiles();
    const auto before = tree(folder_);
    // The folder is set up once, before the loop: a cancelled pass has to restore it, and the next
    // pass starts from what it left.
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE("cancelled at " + std::to_string(nth));
        CancelAt cancel(nth);
        try {
            write(kSecond, Others::Refuse, FolderAccess::system(), cancel);
        } catch (const MakeCancelled&) {
            // At this level a cancel arrives as an exception, not as an outcome with a status.
            EXPECT_EQ(tree(folder_), before);
            continue;
        }
        // The completed run asked nth - 1 times, so more than 4 means at least four questions, as
        // many as kSecond has files.
        EXPECT_GT(nth, 4) << "asked before each file is written and put in place";
        break;
    }
}

TEST_F(InstallationWriterTest, AFileWhereTheFolderShouldBeIsNotAFolder) {
    put(folder_, "a file");
    try {
        write(kFirst);
        ADD_FAILURE() << "no error";
    } catch (const InstallationError& error) {
        // Compares the whole text, so the message must be the folder's path and these words with
        // nothing after them.
        EXPECT_EQ(std::string(error.what()), folder_.string() + ": not a folder");
    }
    EXPECT_EQ(tree(root_).at("karuta"), "a file");
}

TEST_F(InstallationWriterTest, WhatAStoppedRunMovedAsideIsNamedAndKept) {
    firstRunAndTheOrganisersFiles();
    // A run stopped (the power went) between moving the old files aside and putting them back.
    put(folder_ / ".make.old" / "50" / "\xE9\xA1\x8C.bmp", "title");
    // This tree includes .make.old. What lies there may be the only copy of an old file, so the
    // run has to stop and name the folder, neither clearing it nor using it again.
    const auto before = tree(folder_);
    try {
        write(kSecond);
        ADD_FAILURE() << "no error";
    } catch (const InstallationError& error) {
        EXPECT_EQ(
            std::string(error.what())
                .rfind((folder_ / ".make.old").string() + ": an earlier run stopped halfway", 0),
            0u)
            << error.what();
    }
    EXPECT_EQ(tree(folder_), before);
}

}  // namespace
}  // namespace honokaze
