#!/bin/sh
# The program as a pupil starts it on an X desktop: under a window manager
# (openbox), which frames the window and gives it the keyboard, and keys pressed on
# the keyboard as the X server has them (xdotool, through XTEST). Right after the
# start "Véén!" has the focus, so Enter, the space bar and V each end the program.
# The window offers no maximising: its hints say so, and the window manager allows
# none. Run inside x_session.sh; the argument is the program.
set -eu
program=$1
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

openbox --sm-disable >/dev/null 2>&1 &
window_manager=$!
trap 'kill $window_manager 2>/dev/null || true' EXIT
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    [ $tries -le 200 ] || { echo "openbox did not start" >&2; exit 1; }
    sleep 0.05
done

# Starts the program, to be ended after ten seconds if nothing else ends it, and
# waits until the window manager has given its window the keyboard.
start() {
    timeout 10 "$program" &
    guard=$!
    until pid=$(pgrep -P $guard); do sleep 0.01; done
    window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
    tries=0
    until [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; do
        tries=$((tries + 1))
        [ $tries -le 200 ] || { fail "the window manager gave the window no keyboard"; break; }
        sleep 0.05
    done
}

# Waits for the program to end; false when it had to be ended.
ended() {
    status=0
    wait $guard || status=$?
    [ $status != 124 ] || return 1
    [ $status = 0 ] || fail "the program ended with $status"
}

for key in Return space v; do
    start
    if [ $key = Return ]; then
        hints=$(xprop -id "$window" _MOTIF_WM_HINTS _NET_WM_ALLOWED_ACTIONS)
        echo "$hints"
        # Motif hints: flags, functions, decorations; the maximise bits are 0x10, 0x40.
        functions=$(echo "$hints" | sed -n 's/^_MOTIF_WM_HINTS.* = [^,]*, \([^,]*\), \([^,]*\),.*/\1/p')
        decorations=$(echo "$hints" | sed -n 's/^_MOTIF_WM_HINTS.* = [^,]*, \([^,]*\), \([^,]*\),.*/\2/p')
        if [ -z "$functions" ] || [ $((functions & 0x10)) != 0 ] || [ $((decorations & 0x40)) != 0 ]; then
            fail "the window's hints offer maximising: $hints"
        fi
        case $hints in
            *MAXIMIZE*) fail "the window manager allows maximising the window" ;;
        esac
        # The window in the window manager's frame (its ancestor that is the root
        # window's child), for a look by eye.
        if [ -n "${PERI_SCREENSHOT_DIR:-}" ]; then
            frame=$window
            until xwininfo -tree -id "$frame" | grep -q 'Parent window id: .*(the root window)'; do
                frame=$(xwininfo -tree -id "$frame" |
                    sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
            done
            xwd -silent -id "$frame" |
                python3 "$(dirname "$0")/xwd_to_png.py" "$PERI_SCREENSHOT_DIR/openbox.png"
        fi
    fi
    xdotool key $key
    ended || fail "$key right after the start did not end the program"
done

[ $failures = 0 ] || exit 1
echo "Enter, the space bar and V end the program right after its start: ok"
