#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the portable logic natively
# and under ASan/UBSan, its fuzzers briefly, then the Windows program and its tests under Wine
# on a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs="$(nproc)"

echo "== source formatting (.clang-format)"
find core win32 native tools fuzz bench tests \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run -Werror

echo "== standard headers included where their names are used"
scripts/check-std-includes.py --self-test
scripts/check-std-includes.py

echo "== native build and tests"
scripts/build.sh
ctest --preset native -j "$jobs"

echo "== sanitizer build and tests"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

echo "== fuzzers, 20 s each on their seed corpora"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
fuzz/run.sh 20

echo "== Windows tests under Wine"
HONOKAZE_VIRTUAL_DISPLAY=1
WINE_PURPOSE=test
source scripts/xvfb-env.sh
(WINE_DPI=144 source scripts/wine-env.sh)
(WINE_DPI=120 source scripts/wine-env.sh)
source scripts/wine-env.sh
ctest --preset windows

echo "== start-up screenshot (test artefact)"
scripts/screenshot.sh "$PWD/build/artifacts/startup.png"
