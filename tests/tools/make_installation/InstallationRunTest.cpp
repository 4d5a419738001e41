/*
 * Carries a request through InstallationRun to its outcome, with FreeType glyphs and a poem file,
 * in a scratch folder of its own for each test. Watcher takes the progress calls, checks that no
 * card follows the start of writing, and answers the question about cancelling. filesUnder reads
 * the folder before and after a run, so that a cancelled run can be shown to have changed nothing.
 */
#include "tools/make_installation/InstallationRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/make_installation/FreeTypeGlyphSource.h"

namespace honokaze {
namespace {

namespace fs = std::filesystem;
using Status = InstallationOutcome::Status;

// What a window would see: the cards done as they come, when writing starts, and a Cancel
// pressed once a given card is done.
class Watcher : public MakeProgress {
public:
    explicit Watcher(int cancelAfter = 0) : cancelAfter_(cancelAfter) {}

    void cardsDone(int done, int total) override {
        EXPECT_EQ(total, 100);
        EXPECT_FALSE(writing_) << "cards before writing";
        done_.push_back(done);
    }
    void writing() override { writing_ = true; }
    // Turns true when the last count reported reaches the limit, so 37 cancels after card 37. A
    // limit of 0 means no cancel at all.
    bool cancelRequested() const override {
        return cancelAfter_ > 0 && !done_.empty() && done_.back() >= cancelAfter_;
    }

    const std::vector<int>& done() const { return done_; }
    bool wrote() const { return writing_; }

private:
    int cancelAfter_;
    std::vector<int> done_;
    bool writing_ = false;
};

// The iterator throws if root is missing, so call this only after a run has written. A folder is
// entered with an empty string, which lets a stray empty folder show up in a comparison.
std::map<std::string, std::string> filesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        std::stringstream bytes;
        if (entry.is_regular_file()) {
            bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        }
        files[fs::relative(entry.path(), root).generic_string()] = bytes.str();
    }
    return files;
}

class InstallationRunTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::path(HONOKAZE_SCRATCH_FOLDER) / ("run_" + std::string(test->name()));
        // Clears what an interrupted test left behind. The folder is not made again here, so a
        // test can tell whether a run created it.
        fs::remove_all(folder_);
        request_.poems = HONOKAZE_POEMS_FILE;
        request_.out = (folder_ / "karuta").string();
        request_.size = PictureSize{64, 60};
    }
    void TearDown() override { fs::remove_all(folder_); }

    InstallationOutcome run(MakeProgress& progress) {
        return InstallationRun::run(request_, FreeTypeGlyphSource::choice(HONOKAZE_FONT_FILE),
                                    progress);
    }

    fs::path folder_;
    InstallationRequest request_;
};

TEST_F(InstallationRunTest, TellsEveryCardThenWrites) {
    Watcher watcher;
    const InstallationOutcome outcome = run(watcher);
    ASSERT_EQ(outcome.status, Status::Written) << outcome.message.english;
    std::vector<int> expected;
    for (int card = 1; card <= 100; ++card) {
        expected.push_back(card);
    }
    // Equal lists mean that each count from 1 to 100 came once and in order.
    EXPECT_EQ(watcher.done(), expected);
    EXPECT_TRUE(watcher.wrote());
    EXPECT_EQ(outcome.written.size(), 271u);
}

TEST_F(InstallationRunTest, ACancelLeavesTheFolderAsItWas) {
    Watcher first;
    ASSERT_EQ(run(first).status, Status::Written);
    const auto before = filesUnder(folder_);
    request_.tempo = "current";
    Watcher cancelling(37);
    const InstallationOutcome outcome = run(cancelling);
    EXPECT_EQ(outcome.status, Status::Cancelled);
    // No card may be reported after the one that brought the cancel, and the run must end before
    // writing starts.
    EXPECT_EQ(cancelling.done().back(), 37);
    EXPECT_FALSE(cancelling.wrote());
    EXPECT_EQ(outcome.message.japanese, "取り消しました。" + request_.out + " は元のままです。");
    EXPECT_TRUE(outcome.written.empty() && outcome.replaced.empty() && outcome.removed.empty());
    EXPECT_EQ(filesUnder(folder_), before);
}

TEST_F(InstallationRunTest, ASizeTheProgramWouldRefuseIsRefusedBeforeDrawing) {
    // 8192 times 2049 is 16785408, one row more than 8192 times 2048, which is 16777216; the
    // message must state the product.
    request_.size = PictureSize{8192, 2049};
    Watcher watcher;
    const InstallationOutcome outcome = run(watcher);
    EXPECT_EQ(outcome.status, Status::Failed);
    EXPECT_NE(outcome.message.english.find("16785408 pixels"), std::string::npos);
    EXPECT_TRUE(watcher.done().empty());
    EXPECT_FALSE(fs::exists(folder_));
}

}  // namespace
}  // namespace honokaze
