#!/bin/sh
# Screenshots of the Windows edition under wine, at every level, with real X input
# (xdotool): levelN.png for N = 1 … 5, then answer-wrong.png (level 3 after a press
# on element 110, which is never asked) and information.png (level 5, the message
# of a right press).
#   sh win32/screenshots.sh BUILD-DIR OUTPUT-DIR
# Needs a display ($DISPLAY, e.g. Xvfb) and the wine prefix of BUILD-DIR.
set -eu
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Without a window manager, wine draws the title bars itself.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1

cd "$build/win32"
wine ./periodicka-tabulka.exe >/dev/null 2>&1 &
window=""
for _ in $(seq 300); do
    window=$(xdotool search --name '^Periodická tabulka prvků' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the window did not show" >&2; exit 1; }
sleep 1

# The window's outer rectangle on the screen, and where its client area starts.
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y width=$WIDTH height=$HEIGHT
border=$(( (width - 561) / 2 ))
caption=$(( height - 411 - border ))

shot() {  # shot NAME [X Y WIDTH HEIGHT]
    sleep 1
    xwd -root -silent >"$out/screen.xwd"
    python3 "$here/../tests/win32/xwd_to_png.py" "$out/screen.xwd" "$out/$1.png" \
        "${2:-$left}" "${3:-$top}" "${4:-$width}" "${5:-$height}"
    rm -f "$out/screen.xwd"
}
click() {  # click BUTTON X Y, in the window's client coordinates
    xdotool mousemove "$((left + border + $2))" "$((top + caption + $3))" click "$1"
}
# The middles of the five tabs, and of two cells: 110 (row 6, column 9) and 1.
tabs="35 90 155 215 275"
level=1
for x in $tabs; do
    click 1 "$x" 355
    shot "level$level"
    level=$((level + 1))
done
click 1 155 355
click 1 299 226
shot answer-wrong
click 1 275 355
click 3 47 34
# The message box is dumped on its own (the screen's dump leaves it black) and
# laid over the screen's; its window has the caption's text as its name.
box=""
for _ in $(seq 100); do
    box=$(xdotool search --name '^Periodická tabulka prvků$' 2>/dev/null | head -n 1) && [ -n "$box" ] && break
    sleep 0.1
done
sleep 2
eval "$(xdotool getwindowgeometry --shell --prefix BOX_ "$box")"
xwd -root -silent >"$out/screen.xwd"
xwd -id "$box" -silent >"$out/box.xwd"
python3 "$here/../tests/win32/xwd_to_png.py" "$out/screen.xwd" "$out/information.png" \
    --over "$out/box.xwd" "$BOX_X" "$BOX_Y" "$left" "$top" "$width" "$height"
rm -f "$out/screen.xwd" "$out/box.xwd"
xdotool key Return
sleep 1
xdotool key v
