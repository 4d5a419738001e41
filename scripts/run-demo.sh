#!/usr/bin/env bash
# Builds everything and starts the program on the demo installation under Wine: on the
# current display, or on a virtual one when there is none. Either way it saves a screenshot of
# the window and says where.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh
source scripts/xvfb-env.sh
source scripts/wine-env.sh

screenshot="$PWD/dist/screenshot.png"
wine dist/honokaze/honokaze.exe &
program=$!
window="$(timeout 60 xdotool search --sync --name 'for Windows' | head -n 1 || true)"
if [ -z "$window" ]; then
    echo "The window did not appear." >&2
    wait "$program" || exit $?
    exit 1
fi
sleep 2
import -window root "$screenshot"
echo "Screenshot of the window: $screenshot"

if [ "${HONOKAZE_ON_VIRTUAL_DISPLAY:-0}" = "1" ]; then
    echo "No display was given: the program ran on a virtual one and is closed now."
    wineserver -k 2>/dev/null || true
    wait "$program" 2>/dev/null || true
else
    wait "$program"
fi
