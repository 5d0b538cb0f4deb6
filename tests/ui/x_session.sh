#!/bin/sh
# Runs a command on an X display of its own (Xvfb, which picks a free number), in
# a D-Bus session of its own on which the accessibility bus starts when asked for,
# as it does on a desktop; all of it gone when the command ends. The command's
# exit status is the script's.
set -eu
runtime=$(mktemp -d)
chmod 700 "$runtime"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$runtime/display" \
    >"$runtime/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; wait $xvfb 2>/dev/null || true; rm -rf "$runtime"' EXIT

tries=0
until [ -s "$runtime/display" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ] || ! kill -0 $xvfb 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$runtime/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done

status=0
env -u WAYLAND_DISPLAY DISPLAY=":$(cat "$runtime/display")" XDG_RUNTIME_DIR="$runtime" \
    QT_QPA_PLATFORM=xcb dbus-run-session -- "$@" || status=$?
exit $status
