#!/bin/sh
# Builds the Windows edition (MinGW-w64, static .exe files) in build-windows and
# runs its tests under wine: the core's tests, the checker, the window with real
# input on a virtual X display, and the program in a folder with a Czech name under
# two ANSI code pages. The wine prefix lives in build-windows/wine and is made once.
set -eu
cd "$(dirname "$0")/.."
sh tools/install-packages.sh tools/packages.txt tools/packages-test.txt
build=build-windows
jobs=$(nproc)

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPERI_WERROR=ON
cmake --build "$build" -j "$jobs"

# A display of our own for wine: Xvfb picks a free number and tells it.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
xvfb=$!
export WINEPREFIX="$PWD/$build/wine"
cleanup() {
    WINEDEBUG=-all wineserver -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -f "$display_file"
}
trap cleanup EXIT
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
DISPLAY=":$(cat "$display_file")"
export DISPLAY
# A Windows screen has its task bar: the work area is the screen but for 40 pixels
# at the bottom. Wine reads it from the root window when its desktop starts.
xprop -root -format _NET_WORKAREA 32c -set _NET_WORKAREA 0,0,1024,728

ctest --no-tests=error --test-dir "$build" --output-on-failure -j "$jobs"
