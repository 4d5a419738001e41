/*
 * Plays a whole deck and then a series of test sequences in one window, and compares the resource
 * counts taken after the first sequence with those after the last. Each sample is taken at the
 * same point, with the sequence ended and the messages pumped, so that the difference is what the
 * sequences between them left behind. The rows are printed once the window has reported no
 * failure.
 */
#include "bench/window_bench/FootprintBench.h"

#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "bench/support/BenchWindow.h"
#include "bench/support/ResourceCounter.h"
#include "bench/support/ResultTable.h"
#include "win32/app/ControlId.h"

namespace honokaze::bench {

namespace {

constexpr double kPatienceMs = 60000.0;  // for one sequence at the fastest speed
constexpr int kTestRuns = 100;
// Flat: the heap may settle by a few pages, objects not at all beyond a few.
constexpr std::int64_t kBytesGoal = 256 * 1024;
constexpr std::int64_t kObjectsGoal = 3;

// The end of a sequence shows as the phase coming back to Ready; when that takes longer than the
// patience, the exception ends the whole benchmark.
void playToTheEnd(BenchWindow& bench) {
    if (!bench.pumpUntil([&] { return bench.state().phase == Phase::Ready; }, kPatienceMs)) {
        throw std::runtime_error("a sequence did not end");
    }
}

void report(const std::string& span, const Resources& first, const Resources& last) {
    // Each count is made signed before the subtraction: from 120 to 118 gives -2, not a huge
    // unsigned number, and so a shrunken count meets its goal.
    const auto grown = [](std::uint64_t from, std::uint64_t to) {
        return static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from);
    };
    const std::int64_t bytes = grown(first.privateBytes, last.privateBytes);
    ResultTable::row(
        "private bytes, " + span, "growth <= 256 KiB",
        ResultTable::format(static_cast<double>(bytes) / 1024.0, 0, "KiB") + " (" +
            ResultTable::format(static_cast<double>(last.privateBytes) / 1048576.0, 1, "MiB") + ")",
        bytes <= kBytesGoal);
    const auto objects = [&](const char* what, DWORD from, DWORD to) {
        const std::int64_t growth = grown(from, to);
        // to_string brings a minus sign itself, so just the plus is added: 40 to 42 reads +2 (42).
        std::string measured = growth >= 0 ? "+" : "";
        measured.append(std::to_string(growth));
        measured.append(" (" + std::to_string(to) + ")");
        ResultTable::row(std::string(what) + ", " + span, "growth <= 3", measured,
                         growth <= kObjectsGoal);
    };
    objects("GDI objects", first.gdiObjects, last.gdiObjects);
    objects("USER objects", first.userObjects, last.userObjects);
    objects("kernel handles", first.handles, last.handles);
}

}  // namespace

void FootprintBench::run(const std::wstring& installation) {
    BenchWindow bench(installation);
    bench.typeSpeed(1);
    bench.click(win32::cmdShuffleId);
    bench.click(win32::cmdStartId);
    Resources firstCard;
    Resources lastCard;
    for (int position = 1; position <= GameState::kDeckSize; ++position) {
        playToTheEnd(bench);
        bench.pump();
        // Sampled after a card has played, so that what the first sequence allocates once is not
        // taken for growth.
        if (position == 1) {
            firstCard = ResourceCounter::now();
        } else if (position == GameState::kDeckSize) {
            lastCard = ResourceCounter::now();
        }
        bench.click(win32::cmdNextId);  // after the last card: the end picture
    }
    // The loop's last Next has its wait here, so that the first test is clicked in the Ready
    // phase.
    playToTheEnd(bench);

    Resources firstTest;
    Resources lastTest;
    for (int run = 1; run <= kTestRuns; ++run) {
        bench.click(win32::cmdTestId);
        playToTheEnd(bench);
        bench.pump();
        if (run == 1) {
            firstTest = ResourceCounter::now();
        } else if (run == kTestRuns) {
            lastTest = ResourceCounter::now();
        }
    }
    if (!bench.failures().empty()) {
        throw std::runtime_error("the window failed during the game");
    }
    report("card 1 to card 100", firstCard, lastCard);
    report("test 1 to test 100", firstTest, lastTest);
}

}  // namespace honokaze::bench
