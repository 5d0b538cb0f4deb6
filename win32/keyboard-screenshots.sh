#!/bin/sh
# Screenshots of the keyboard mode under wine, with real X keys (xdotool): the
# cursor moved to iron at level 1, then kept there at level 5 (Ctrl+Tab), at 100 %
# and at 200 % (192 DPI, in a wine prefix of its own):
#   keyboard-windows-level1-1x.png, keyboard-windows-level5-1x.png,
#   keyboard-windows-level1-2x.png, keyboard-windows-level5-2x.png
#   sh win32/keyboard-screenshots.sh BUILD-DIR OUTPUT-DIR
# Needs a display that holds the window at 200 % ($DISPLAY, e.g. Xvfb at 1600x1200)
# and the wine prefix of BUILD-DIR.
set -eu
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

shot() {  # shot NAME: the window's outer rectangle
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xwd -root -silent >"$out/screen.xwd"
    python3 "$here/../tests/win32/xwd_to_png.py" "$out/screen.xwd" "$out/$1.png" \
        "$X" "$Y" "$WIDTH" "$HEIGHT"
    rm -f "$out/screen.xwd"
}

for scale in 1 2; do
    dpi=$((96 * scale))
    prefix=$build/wine
    if [ "$scale" -ne 1 ]; then
        prefix=$build/wine-dpi$dpi
        sh "$here/../cmake/wine-run.sh" "$prefix" reg add 'HKCU\Control Panel\Desktop' \
            /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    fi
    export WINEPREFIX="$prefix"
    # Without a window manager, wine draws the title bars itself.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
    (cd "$build/win32" && wine ./periodicka-tabulka.exe --keyboard >/dev/null 2>&1) &
    window=""
    for _ in $(seq 300); do
        window=$(xdotool search --name '^Ovládání klávesnicí' 2>/dev/null | head -n 1) &&
            [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "the window did not show" >&2; exit 1; }
    sleep 1
    xdotool windowfocus --sync "$window"
    # From hydrogen down to potassium, then along period 4 to iron.
    xdotool key Down Down Down Right Right Right Right Right Right Right
    shot "keyboard-windows-level1-${scale}x"
    xdotool key ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab
    shot "keyboard-windows-level5-${scale}x"
    xdotool key alt+F4
    wait
done
