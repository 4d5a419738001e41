#include "TickCostBench.h"

#include <windows.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "BenchWindow.h"
#include "ResultTable.h"
#include "Samples.h"
#include "Stopwatch.h"
#include "app/ControlId.h"
#include "common/UniqueHandles.h"
#include "playback/CardTable.h"

namespace honokaze::bench {

namespace {

constexpr int kCards = 20;  // about 1,400 ticks per layout
constexpr DWORD kPaceMs = 4;
constexpr double kMedianGoalMs = 1.0;
constexpr double kP99GoalMs = 3.0;

struct TickFiles {
    std::wstring frameFile;
    std::wstring picture;
};

// The bytes of a file and nothing more: open, read to the end, close.
void readBytes(const std::wstring& path, std::vector<char>& buffer) {
    const win32::unique_hfile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                               OPEN_EXISTING, 0, nullptr));
    if (!file) {
        throw std::runtime_error("cannot open a file of the installation");
    }
    DWORD got = 0;
    while (ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) &&
           got != 0) {
    }
}

void measure(const std::wstring& installation, DisplayLayout::Size size, const char* name) {
    BenchWindow bench(installation);
    bench.applyLayout(size);
    bench.typeSpeed(3000);  // no tick of the real timer comes between the sent ones
    bench.click(win32::cmdShuffleId);
    bench.click(win32::cmdStartId);

    Samples ticks;
    std::vector<TickFiles> files;
    for (int card = 0; card <= kCards; ++card) {
        const int number = bench.state().cardOrder[static_cast<std::size_t>(bench.state().deckPos)];
        const std::wstring frameFile =
            bench.window().controller().paths().cardFrameFile(CardTable::lookup(number)->fileEntry);
        while (bench.state().phase == Phase::Reading) {
            const Stopwatch watch;
            bench.tick();
            const double ms = watch.elapsedMs();
            if (card > 0) {  // the first card warms the caches up
                ticks.add(ms);
                files.push_back({frameFile, bench.window().picturePath()});
            }
            // Paced as a 5 ms timer would: the window's own work between ticks (painting the
            // rest, handing the picture to the display) is done before the next one.
            bench.pump();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kPaceMs, QS_ALLINPUT);
            bench.pump();
        }
        bench.click(win32::cmdNextId);
    }
    if (!bench.failures().empty()) {
        throw std::runtime_error("the window failed during the ticks");
    }

    std::vector<char> buffer(1 << 20);
    Samples floor;
    for (const TickFiles& tick : files) {
        const Stopwatch watch;
        readBytes(tick.frameFile, buffer);
        readBytes(tick.picture, buffer);
        floor.add(watch.elapsedMs());
    }

    const std::string layout = std::string(" (") + name + ")";
    ResultTable::row("tick median" + layout, "<= 1 ms",
                     ResultTable::format(ticks.median(), 3, "ms"), ticks.median() <= kMedianGoalMs);
    ResultTable::row("tick p99" + layout, "<= 3 ms", ResultTable::format(ticks.p99(), 3, "ms"),
                     ticks.p99() <= kP99GoalMs);
    ResultTable::info("tick median / I/O floor median" + layout,
                      ResultTable::format(ticks.median() / floor.median(), 1, "x") + " (floor " +
                          ResultTable::format(floor.median(), 3, "ms") + ", " +
                          std::to_string(ticks.count()) + " ticks)");
}

}  // namespace

void TickCostBench::run(const std::wstring& installation) {
    measure(installation, DisplayLayout::Size::Screen800x600, "503x512 picture");
    measure(installation, DisplayLayout::Size::Screen1024x768, "722x673 picture");
}

}  // namespace honokaze::bench
