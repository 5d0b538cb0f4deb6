#!/bin/sh
# The keyboard mode's screenshots for docs/: the window alone (no window manager),
# the cursor on iron at levels 1 and 5, at scales 1 and 2.
# Usage: keyboard_screenshots.sh PROGRAM OUT-DIR (on a display: x_session.sh).
set -eu
program=$1
out=$2
here=$(dirname "$0")
for scale in 1 2; do
    QT_SCALE_FACTOR=$scale "$program" --keyboard &
    pid=$!
    window=$(xdotool search --sync --pid $pid | head -n 1)
    xdotool windowfocus --sync "$window"
    xdotool key Down Down Down Right Right Right Right Right Right Right
    sleep 1  # the window repaints after the keys; nothing tells a script when
    xwd -silent -id "$window" | python3 "$here/xwd_to_png.py" "$out/keyboard-qt-level1-${scale}x.png"
    xdotool key ctrl+shift+Tab
    sleep 1
    xwd -silent -id "$window" | python3 "$here/xwd_to_png.py" "$out/keyboard-qt-level5-${scale}x.png"
    kill $pid
    wait $pid || true
done
