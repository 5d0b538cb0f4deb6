#!/bin/sh
# Runs a command as a client of a Wayland compositor of its own: weston with its
# headless backend, on a socket in a runtime folder of its own, both gone when the
# command ends. The command's exit status is the script's.
set -eu
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=wayland-peri
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --no-config \
    --socket=$socket --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston=$!
trap 'kill $weston 2>/dev/null || true; wait $weston 2>/dev/null || true; rm -rf "$runtime"' EXIT

tries=0
until [ -S "$runtime/$socket" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ] || ! kill -0 $weston 2>/dev/null; then
        echo "weston did not start:" >&2
        cat "$runtime/weston.log" >&2
        exit 1
    fi
    sleep 0.05
done

status=0
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$@" || status=$?
exit $status
