#!/usr/bin/env bash
# Sourced by the other scripts: a virtual display for the length of the calling script, when
# no display is given, of HONOKAZE_VIRTUAL_SCREEN (width x height x depth, 1280x1024x24 unless
# given).

if [ -z "${DISPLAY:-}" ] || [ "${HONOKAZE_VIRTUAL_DISPLAY:-0}" = "1" ]; then
    for number in $(seq 90 140); do
        if [ ! -e "/tmp/.X${number}-lock" ] && [ ! -e "/tmp/.X11-unix/X${number}" ]; then
            Xvfb ":$number" -screen 0 "${HONOKAZE_VIRTUAL_SCREEN:-1280x1024x24}" -nolisten tcp \
                >/dev/null 2>&1 &
            xvfb_pid=$!
            export DISPLAY=":$number"
            for _ in $(seq 1 50); do
                [ -e "/tmp/.X11-unix/X${number}" ] && break
                sleep 0.1
            done
            # With the display goes the wineserver of the project's prefix (scripts/wine-env.sh),
            # if one was set up; no other.
            trap 'kill "$xvfb_pid" 2>/dev/null || true
                  [ -z "${honokaze_wineprefix:-}" ] || WINEPREFIX="$honokaze_wineprefix" wineserver -k 2>/dev/null || true' EXIT
            export HONOKAZE_ON_VIRTUAL_DISPLAY=1
            break
        fi
    done
fi
