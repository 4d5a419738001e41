#!/usr/bin/env bash
# Starts the built program on the demo installation, saves a picture of its window to the
# given file and closes it again. Expects a display and a Wine prefix (scripts/*-env.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:?usage: screenshot.sh FILE.png}"
mkdir -p "$(dirname "$out")"

wine dist/honokaze/honokaze.exe &
program=$!
window="$(timeout 60 xdotool search --sync --onlyvisible --name 'for Windows' | head -n 1 || true)"
if [ -z "$window" ]; then
    echo "The window did not appear." >&2
    kill "$program" 2>/dev/null || true
    exit 1
fi
sleep 2
import -window root "$out.full.png"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The window with its frame: Wine draws the caption itself when no window manager does.
convert "$out.full.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
rm -f "$out.full.png"
wine "C:\\windows\\system32\\taskkill.exe" /im honokaze.exe /f >/dev/null 2>&1 || kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
echo "Screenshot of the window: $out"
