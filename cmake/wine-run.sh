#!/bin/sh
# Runs a Windows program under wine in the given prefix, quietly:
#   wine-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
# The prefix is made on first use, once, even when several tests start together.
# Without a display, wine's null driver stands in (no window can be seen then).
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$(dirname "$prefix")"
    flock "$prefix.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] || wine wineboot -i >/dev/null 2>&1'
fi
# Wine draws the buttons of title bars with its Marlett font, which Debian keeps
# outside the prefix; without it they show as letters.
marlett=/usr/share/wine/fonts/marlett.ttf
fonts="$prefix/drive_c/windows/Fonts"
if [ -f "$marlett" ] && [ -d "$fonts" ] && [ ! -f "$fonts/marlett.ttf" ]; then
    cp "$marlett" "$fonts/"
fi
# A server that outlives each program by a while spares the next one its start.
wineserver -p30 >/dev/null 2>&1 || true
# Wine's helper processes (services, explorer), started by the program, live on with
# the server and inherit its output: were that the caller's pipe, the caller would
# wait for the server's end, half a minute after the program's. So the output goes
# through files, and is passed on once the program has ended.
output=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
status=0
wine "$@" >"$output" 2>"$errors" || status=$?
cat "$output"
cat "$errors" >&2
exit "$status"
