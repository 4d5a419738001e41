#include "bench/window_bench/TempoBench.h"

#include <windows.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "bench/support/BenchWindow.h"
#include "bench/support/ResultTable.h"
#include "bench/support/Samples.h"
#include "bench/support/Stopwatch.h"
#include "bench/window_bench/PlainTimerWindow.h"
#include "win32/app/ControlId.h"

namespace honokaze::bench {

namespace {

struct Speed {
    int milliseconds;
    int periods;       // measured on the program's timer
    int plainPeriods;  // measured on a plain SetTimer
};

// Enough periods for a steady mean, few where each takes long.
constexpr Speed kSpeeds[] = {{1, 700, 100}, {5, 400, 100}, {10, 300, 100}, {20, 200, 60},
                             {100, 50, 15}, {500, 12, 4},  {3000, 4, 2}};

// The test sequence played again and again at the speed in a window of its own: the moment
// each frame has been painted, from a message loop that runs the window's messages as the
// program's does. The window goes with the last period, whatever still plays.
Samples playPeriods(const std::wstring& installation, const Speed& speed) {
    BenchWindow bench(installation);
    bench.typeSpeed(speed.milliseconds);
    Samples periods;
    const Stopwatch patience;
    const double patienceMs = 4.0 * speed.milliseconds * speed.periods + 60000.0;
    while (static_cast<int>(periods.count()) < speed.periods) {
        bench.click(win32::cmdTestId);
        if (bench.state().phase != Phase::Testing) {
            throw std::runtime_error("the test sequence did not start");
        }
        int shown = bench.state().frameNo;
        double last = -1.0;
        while (bench.state().phase == Phase::Testing &&
               static_cast<int>(periods.count()) < speed.periods) {
            bench.runOne();
            const int frame = bench.state().frameNo;
            if (frame != shown || bench.state().phase != Phase::Testing) {
                const double now = Stopwatch::nowMs();
                if (last >= 0.0) {
                    periods.add(now - last);
                }
                last = now;
                shown = frame;
            }
            if (patience.elapsedMs() > patienceMs) {
                throw std::runtime_error("the test sequence did not play in time");
            }
        }
    }
    if (!bench.failures().empty()) {
        throw std::runtime_error("the window failed while playing");
    }
    return periods;
}

}  // namespace

void TempoBench::run(const std::wstring& installation) {
    PlainTimerWindow plain;
    for (const Speed& speed : kSpeeds) {
        const double ms = speed.milliseconds;
        const Samples periods = playPeriods(installation, speed);
        const Samples plainPeriods = plain.periods(speed.milliseconds, speed.plainPeriods);

        const double tolerance = speed.milliseconds >= 10 ? 0.005 : 0.10;
        const bool passed = std::abs(periods.mean() - ms) <= tolerance * ms;
        const std::string name = std::to_string(speed.milliseconds) + " ms";
        ResultTable::row("tempo at " + name + ": mean period",
                         name + (speed.milliseconds >= 10 ? " +- 0.5%" : " +- 10%"),
                         ResultTable::format(periods.mean(), 3, "ms") + " (" +
                             std::to_string(periods.count()) + " periods; plain SetTimer " +
                             ResultTable::format(plainPeriods.mean(), 2, "ms") + ")",
                         passed);
        ResultTable::info("tempo at " + name + ": p99 lateness",
                          ResultTable::format(periods.p99() - ms, 2, "ms") + " (plain SetTimer " +
                              ResultTable::format(plainPeriods.p99() - ms, 2, "ms") + ")");
    }
}

}  // namespace honokaze::bench
