#!/bin/sh
# Screenshots of a miss in the practice mode under wine, with a real X press
# (xdotool) on element 110, which is never asked: the cross over it, the rings round
# the cell asked for and the sentence that says where that was, at 100 % and at
# 150 % (144 DPI, in a wine prefix of its own):
#   practice-windows-miss-1x.png, practice-windows-miss-1.5x.png
#   sh win32/practice-screenshots.sh BUILD-DIR OUTPUT-DIR
# Needs a display that holds the window at 150 % ($DISPLAY, e.g. Xvfb at 1600x1200)
# and the wine prefix of BUILD-DIR. The sentence stands for 1.5 s: the screen is
# dumped at once after the press.
set -eu
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

for case in "96 1x" "144 1.5x"; do
    set -- $case
    dpi=$1 name=practice-windows-miss-$2
    prefix=$build/wine
    if [ "$dpi" -ne 96 ]; then
        prefix=$build/wine-screenshots-dpi$dpi
        sh "$here/../cmake/wine-run.sh" "$prefix" reg add 'HKCU\Control Panel\Desktop' \
            /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    fi
    export WINEPREFIX="$prefix"
    # Without a window manager, wine draws the title bars itself.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
    (cd "$build/win32" && wine ./periodicka-tabulka.exe --procvicovani >/dev/null 2>&1) &
    window=""
    for _ in $(seq 300); do
        window=$(xdotool search --name '^Procvičování' 2>/dev/null | head -n 1) &&
            [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "the window did not show" >&2; exit 1; }
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # The client area is the description's 561 x 411 at the scale, rounded half up.
    border=$(( (WIDTH - (561 * dpi + 48) / 96) / 2 ))
    caption=$(( HEIGHT - (411 * dpi + 48) / 96 - border ))
    # The middle of the cell of element 110 (row 6, column 9) of the picture at (0, 0).
    xdotool mousemove "$((X + border + 299 * dpi / 96))" "$((Y + caption + 226 * dpi / 96))" click 1
    sleep 0.3
    xwd -root -silent >"$out/screen.xwd"
    python3 "$here/../tests/win32/xwd_to_png.py" "$out/screen.xwd" "$out/$name.png" \
        "$X" "$Y" "$WIDTH" "$HEIGHT"
    rm -f "$out/screen.xwd"
    xdotool key --window "$window" alt+F4 || true
    wait
done
