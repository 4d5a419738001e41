#include "bench/window_bench/TickCostBench.h"

#include <windows.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/BenchWindow.h"
#include "bench/support/ResultTable.h"
#include "bench/support/Samples.h"
#include "bench/support/Stopwatch.h"
#include "core/playback/CardTable.h"
#include "win32/app/ControlId.h"
#include "win32/common/UniqueHandles.h"

namespace honokaze::bench {

namespace {

constexpr int kCards = 20;  // about 1,400 ticks per layout
constexpr DWORD kPaceMs = 4;
constexpr double kP99Goal = 4.0;  // times the I/O floor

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

// What the layout is called in the rows: its name, the screen's resolution and the size of the
// picture area inside its border.
std::string layoutName(BenchWindow& bench, const char* name) {
    RECT area{};
    GetClientRect(bench.window().control(win32::Image1Id), &area);
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return std::string(" (") + name + ", " + std::to_string(dpi) + " dpi, " +
           std::to_string(area.right) + "x" + std::to_string(area.bottom) + ")";
}

void measure(const std::wstring& installation, DisplayLayout::Size size, const char* name) {
    BenchWindow bench(installation);
    bench.applyLayout(size);
    bench.typeSpeed(3000);  // no tick of the real timer comes between the sent ones
    bench.click(win32::cmdShuffleId);
    bench.click(win32::cmdStartId);

    Samples ticks;
    Samples floor;
    std::vector<char> buffer(1 << 20);
    for (int card = 0; card <= kCards; ++card) {
        const int number = bench.state().cardOrder[static_cast<std::size_t>(bench.state().deckPos)];
        const std::wstring frameFile =
            bench.window().controller().paths().cardFrameFile(CardTable::lookup(number)->fileEntry);
        while (bench.state().phase == Phase::Reading) {
            const Stopwatch watch;
            bench.tick();
            const double ms = watch.elapsedMs();
            // Paced as a 5 ms timer would: the window's own work between ticks (painting the
            // rest, handing the picture to the display) is done before the next one.
            bench.pump();
            // The floor of this tick beside it, so that both meet the machine in the same state.
            const Stopwatch floorWatch;
            readBytes(frameFile, buffer);
            readBytes(bench.window().picturePath(), buffer);
            if (card > 0) {  // the first card warms the caches up
                ticks.add(ms);
                floor.add(floorWatch.elapsedMs());
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kPaceMs, QS_ALLINPUT);
            bench.pump();
        }
        bench.click(win32::cmdNextId);
    }
    if (!bench.failures().empty()) {
        throw std::runtime_error("the window failed during the ticks");
    }

    const std::string layout = layoutName(bench, name);
    const double medianRatio = ticks.median() / floor.median();
    const double p99Ratio = ticks.p99() / floor.p99();
    // Printed without a goal: every tick reads, checks and decodes its picture, and a tick that
    // shows another picture costs about three times the floor for that alone.
    ResultTable::info("tick median / I/O floor" + layout,
                      ResultTable::format(medianRatio, 2, "x") + " (" +
                          ResultTable::format(ticks.median(), 3, "ms") + " / " +
                          ResultTable::format(floor.median(), 3, "ms") + ")");
    ResultTable::row("tick p99 / I/O floor p99" + layout, "<= 4 x",
                     ResultTable::format(p99Ratio, 2, "x") + " (" +
                         ResultTable::format(ticks.p99(), 3, "ms") + " / " +
                         ResultTable::format(floor.p99(), 3, "ms") + ", " +
                         std::to_string(ticks.count()) + " ticks)",
                     p99Ratio <= kP99Goal);
}

}  // namespace

void TickCostBench::run(const std::wstring& installation) {
    measure(installation, DisplayLayout::Size::Screen800x600, "start-up layout");
    measure(installation, DisplayLayout::Size::Screen1024x768, "large layout");
}

}  // namespace honokaze::bench
