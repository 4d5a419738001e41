#!/usr/bin/env bash
# Sourced by the other scripts: a Wine prefix of the project's own, set up once, with the
# Japanese locale and the font replacements without which Japanese menus show as boxes.
# Optional: WINE_DPI=144 gives a prefix whose screen reports that resolution, and
# WINE_PURPOSE=test one whose windows are not handed to a window manager: on a virtual display
# without one, Wine would otherwise wait for it at every window that closes.

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dpi="${WINE_DPI:-96}"
purpose="${WINE_PURPOSE:-run}"
export WINEPREFIX="${WINEPREFIX:-$repo_root/build/wineprefix-$purpose-$dpi}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export LANG=ja_JP.UTF-8
unset LC_ALL LC_CTYPE LC_MESSAGES

if [ ! -f "$WINEPREFIX/.honokaze-ready" ]; then
    echo "Setting up the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    for face in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "MS UI Gothic"; do
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d IPAPGothic /f >/dev/null 2>&1
    done
    if [ "$purpose" = "test" ]; then
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    fi
    if [ "$dpi" != "96" ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    fi
    wineserver -w
    touch "$WINEPREFIX/.honokaze-ready"
fi
