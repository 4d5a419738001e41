#!/usr/bin/env bash
# Builds the portable logic, the tools and the demo installation natively, then the Windows
# program, and lays out the folder a Windows user unzips in dist/honokaze. With --program only
# what that folder holds is built: the program, its tools and the demo installation, no test or
# benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."

native_targets=()
windows_targets=()
if [ "${1:-}" = "--program" ]; then
    native_targets=(--target demo_installation)
    windows_targets=(--target honokaze make_installation check_installation)
fi

jobs="$(nproc)"
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs" "${native_targets[@]}"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" "${windows_targets[@]}"
rm -rf dist/honokaze
cmake --install build/windows --prefix dist/honokaze >/dev/null
echo "Built dist/honokaze (honokaze.exe with fuda/, 50/, tools/, README.txt and LICENSE.txt)"
