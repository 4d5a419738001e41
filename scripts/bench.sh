#!/usr/bin/env bash
# Builds what the benchmarks need, runs them all and prints one table: each figure with its
# goal, what this machine measured and whether that is within the goal. The portable code of a
# tick runs natively (Google Benchmark); the real window, its timer, its memory and its
# start-up run under Wine on a virtual display. The resampler is compared with OpenCV and Pillow
# (Debian's python3-opencv and python3-pil, installed here: the yardstick of the benchmark
# alone, never the program's or the tests'). Takes about five minutes; the tests do not run it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh python3-opencv python3-pil
jobs="$(nproc)"
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs" >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" >/dev/null
# The program as a user unzips it: honokaze.exe with the demo installation beside it.
install_dir="$PWD/build/bench/honokaze"
rm -rf "$install_dir"
cmake --install build/windows --prefix "$install_dir" >/dev/null

rows="$(mktemp)"
trap 'rm -f "$rows"' EXIT
# Runs one benchmark and keeps its ROW lines; one that fails leaves a row saying so.
run() {
    local name="$1"
    shift
    echo "-- $name" >&2
    local output status=0
    output="$("$@" 2>&1)" || status=$?
    printf '%s\n' "$output" | tr -d '\r' | grep -v '^ROW|' >&2 || true
    printf '%s\n' "$output" | tr -d '\r' | grep '^ROW|' >>"$rows" || true
    if [ "$status" -ne 0 ]; then
        echo "ROW|$name|-|did not finish (exit status $status)|FAIL" >>"$rows"
    fi
}

run "native tick" build/native/bench/tick_benchmark --benchmark_min_time=1 build/native/demo
run "frame file memory" build/native/bench/frame_memory_bench
# Debian's Python, whose packages hold OpenCV and Pillow.
run "resampler beside OpenCV and Pillow" /usr/bin/python3 bench/resampler_bench/compare.py \
    build/native/bench/resampler_bench build/native/demo/50/題.bmp \
    build/bench/resampler

size="$(stat -c %s build/windows/win32/honokaze.exe)"
size_verdict=FAIL
[ "$size" -le 1048576 ] && size_verdict=pass
echo "ROW|size of honokaze.exe|<= 1 MiB|$((size / 1024)) KiB|$size_verdict" >>"$rows"

# Wine in a prefix of its own (build/wineprefix-bench-96), so that no test run elsewhere shares
# its wineserver and bends the timings; set up like the tests' prefix. The screen is large
# enough for the large layout at 144 DPI.
export HONOKAZE_VIRTUAL_DISPLAY=1 WINE_PURPOSE=bench HONOKAZE_VIRTUAL_SCREEN=1920x1200x24
source scripts/xvfb-env.sh
source scripts/wine-env.sh
demo="$(winepath -w build/native/demo)"
run "tick cost" wine build/windows/bench/window_bench.exe tick "$demo"
# The same at 144 DPI, in a prefix whose screen says so: the picture area enlarges the pictures.
(
    export WINE_DPI=144  # build/wineprefix-bench-144
    source scripts/wine-env.sh
    run "tick cost at 144 dpi" wine build/windows/bench/window_bench.exe tick "$demo"
    wineserver -w
)
run "picture sizes" wine build/windows/bench/window_bench.exe pictures "$demo"
run "tempo" wine build/windows/bench/window_bench.exe tempo "$demo"
run "memory and handles" wine build/windows/bench/window_bench.exe footprint "$demo"
run "start-up" wine build/windows/bench/startup_bench.exe "$(winepath -w "$install_dir/honokaze.exe")" \
    "$(winepath -w build/windows/bench/minimal_window.exe)" \
    "$(winepath -w build/windows/bench/minimal_window_cc6.exe)"

echo
awk -F'|' '
    { figure[NR] = $2; goal[NR] = $3; measured[NR] = $4; verdict[NR] = $5
      if (length($2) > w1) w1 = length($2); if (length($3) > w2) w2 = length($3)
      if (length($4) > w3) w3 = length($4)
      if ($5 == "pass") passed++; else if ($5 == "FAIL") failed++ }
    END {
      fmt = "%-" w1 "s  %-" w2 "s  %-" w3 "s  %s\n"
      printf fmt, "figure", "goal", "measured", "result"
      for (i = 1; i <= NR; i++) printf fmt, figure[i], goal[i], measured[i], verdict[i]
      printf "\n%d within their goals, %d not\n", passed, failed
    }' "$rows"
