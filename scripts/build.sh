#!/usr/bin/env bash
# Builds the portable logic, the tools and the demo installation natively, then the Windows
# program, and lays out the folder a Windows user unzips in dist/honokaze.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
rm -rf dist/honokaze
cmake --install build/windows --prefix dist/honokaze >/dev/null
echo "Built dist/honokaze (honokaze.exe with fuda/, 50/, README.txt and LICENSE.txt)"
