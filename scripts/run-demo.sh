#!/usr/bin/env bash
# Builds the program and the demo installation and starts it under Wine: on the current
# display, or on a virtual one when there is none. Either way it saves a screenshot of the
# window and says where.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh --program
source scripts/xvfb-env.sh
source scripts/wine-env.sh

if [ "${HONOKAZE_ON_VIRTUAL_DISPLAY:-0}" = "1" ]; then
    echo "No display was given: the program runs on a virtual one, long enough for a screenshot."
    scripts/screenshot.sh "$PWD/dist/screenshot.png"
else
    wine dist/honokaze/honokaze.exe &
    program=$!
    if window="$(timeout 60 xdotool search --sync --onlyvisible --name 'for Windows' | head -n 1)"; then
        sleep 2
        import -window "$window" "$PWD/dist/screenshot.png"
        echo "Screenshot of the window: $PWD/dist/screenshot.png"
    fi
    wait "$program"
fi
