#!/usr/bin/env bash
# Sourced by the other scripts: a Wine prefix of the project's own in build/, set up once, with
# the Japanese locale, the font replacements without which Japanese menus show as boxes, and
# Wine's Marlett, the font caption buttons are drawn with. A WINEPREFIX of the caller's is
# never used: the set-up below would write its settings into it.
# Optional: WINE_DPI=144 gives a prefix whose screen reports that resolution, and
# WINE_PURPOSE=test (or bench, a prefix of its own set up the same way) one whose windows are
# not handed to a window manager: on a virtual display without one, Wine would otherwise wait
# for it at every window that closes.

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dpi="${WINE_DPI:-96}"
purpose="${WINE_PURPOSE:-run}"
export WINEPREFIX="$repo_root/build/wineprefix-$purpose-$dpi"
# Which wineserver scripts/xvfb-env.sh stops with the display.
honokaze_wineprefix="$WINEPREFIX"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export LANG=ja_JP.UTF-8
unset LC_ALL LC_CTYPE LC_MESSAGES

# Names what the set-up does: a prefix set up by an older one is set up again.
setup_version=2
if [ "$(cat "$WINEPREFIX/.honokaze-ready" 2>/dev/null)" != "$setup_version" ]; then
    echo "Setting up the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    for face in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "MS UI Gothic"; do
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d IPAPGothic /f >/dev/null 2>&1
    done
    # Debian ships Marlett apart from Wine (fonts-wine); without it the caption buttons show
    # as "0 1 r".
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' /v 'Marlett (TrueType)' \
        /d marlett.ttf /f >/dev/null 2>&1
    if [ "$purpose" != "run" ]; then
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    fi
    if [ "$dpi" != "96" ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    fi
    wineserver -w
    echo "$setup_version" >"$WINEPREFIX/.honokaze-ready"
fi
