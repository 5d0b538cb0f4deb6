#!/bin/sh
# Measures every edition against its yardstick, in one run on this machine, and
# prints the figures: medians with their spread (minimum–maximum), the program and
# its yardstick started alternately.
#
#   sh tools/bench.sh [RUNS]      (RUNS: starts of each, 15 unless told)
#
# - Linux: the program's time to window (its MapNotify on a virtual X display)
#   and peak memory against a plain Qt window with the same kinds of controls;
#   the stripped program's size.
# - Windows: the program under wine against a plain Win32 window with the same
#   kinds of controls; the stripped .exe's size.
# - Web: the page's time from navigation to interactive against a blank page from
#   the same local server, each in a fresh Chromium context; the bytes sent. The
#   same on a phone on mobile data, as Chromium emulates it, against the limit that
#   the page's own bytes set, and its worst interaction.
# - The checker's window under wine on a data file of a million findings: the time
#   to its window and to its whole report, and the longest it took meanwhile to
#   answer a message.
# - The core's benchmarks (questions, hit test, messages, hostile files, the checker
#   and its list of every message on them).
# It builds what it needs in build-bench, build-bench-windows and build-bench-web.
# A measurement, not a test: nothing here fails on a figure.
set -eu
cd "$(dirname "$0")/.."
runs=${1:-15}
sh tools/install-packages.sh tools/packages.txt tools/packages-test.txt >/dev/null
jobs=$(nproc)
top=$PWD

# median, minimum and maximum of the numbers in a file, one per line
stats() {
    sort -n "$1" | awk '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.1f (%.1f–%.1f)", m, v[1], v[NR] }'
}
median() {
    sort -n "$1" | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f×", a / b }'; }
stripped_size() {
    tmp=$(mktemp)
    "$1" -o "$tmp" "$2"
    stat -c %s "$tmp"
    rm -f "$tmp"
}

echo "== Building" >&2
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build build-bench -j "$jobs" --target periodicka-tabulka peri_time_to_window \
    peri_bare_qt_window peri_core_bench peri_hostile_bench >/dev/null
cmake -S . -B build-bench-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench-windows -j "$jobs" --target periodicka-tabulka \
    periodicka-tabulka-kontrola-okno >/dev/null
x86_64-w64-mingw32-g++ -std=c++20 -O2 -static -municode -mwindows -DUNICODE -D_UNICODE \
    bench/startup/BareWin32Window.cpp -o build-bench-windows/bare-win32-window.exe -lcomctl32
x86_64-w64-mingw32-g++ -std=c++20 -O2 -static -municode -DUNICODE -D_UNICODE \
    bench/CheckerWindowFill.cpp -o build-bench-windows/checker-window-fill.exe
emcmake cmake -S . -B build-bench-web -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench-web -j "$jobs" --target web-site >/dev/null
(cd tests/web && npm ci --no-audit --no-fund >/dev/null)

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
xvfb=$!
work=$(mktemp -d)
cleanup() {
    WINEPREFIX="$top/build-bench-windows/wine" WINEDEBUG=-all wineserver -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$display_file" "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
export DISPLAY=":$(cat "$display_file")"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
timer=build-bench/bench/peri_time_to_window

# Starts A and B alternately, RUNS times each, after one start of each to warm
# the caches; writes the times to $work/$3.a and $work/$3.b, memory to .mem files.
alternate() {
    a=$1 b=$2 name=$3
    shift 3
    $timer $a >/dev/null
    $timer $b >/dev/null
    : >"$work/$name.a"; : >"$work/$name.b"; : >"$work/$name.a.mem"; : >"$work/$name.b.mem"
    for _ in $(seq "$runs"); do
        $timer $a | { read -r ms kib; echo "$ms" >>"$work/$name.a"; echo "$kib" >>"$work/$name.a.mem"; }
        $timer $b | { read -r ms kib; echo "$ms" >>"$work/$name.b"; echo "$kib" >>"$work/$name.b.mem"; }
    done
}

echo "== Linux (Qt on X11, $runs starts each)" >&2
export QT_QPA_PLATFORM=xcb
alternate build-bench/ui/periodicka-tabulka.bin build-bench/bench/peri_bare_qt_window linux
linux_size=$(stripped_size strip build-bench/ui/periodicka-tabulka.bin)

echo "== Windows (wine, $runs starts each)" >&2
export WINEPREFIX="$top/build-bench-windows/wine" WINEDEBUG=-all
[ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1
alternate "wine build-bench-windows/win32/periodicka-tabulka.exe" \
    "wine build-bench-windows/bare-win32-window.exe" windows
windows_size=$(stripped_size x86_64-w64-mingw32-strip build-bench-windows/win32/periodicka-tabulka.exe)
bare_windows_size=$(stripped_size x86_64-w64-mingw32-strip build-bench-windows/bare-win32-window.exe)

echo "== The checker's window (wine, a million findings)" >&2
mkdir "$work/fill"
checker_fill=$(wine build-bench-windows/checker-window-fill.exe \
    "$(winepath -w build-bench-windows/win32/periodicka-tabulka-kontrola-okno.exe)" \
    "$(winepath -w "$work/fill")" 1000000 | tr -d '\r')

echo "== Web (Chromium, headless)" >&2
web=$(PERI_WEB_SITE=build-bench-web/web/site node tests/web/measure.mjs 9)
phone=$(PERI_WEB_SITE=build-bench-web/web/site node tests/web/phone.mjs 9)

echo "== Core benchmarks" >&2
core=$(build-bench/bench/peri_core_bench --benchmark_min_time=0.2 2>/dev/null | grep '^BM_' || true)
hostile=$(build-bench/bench/peri_hostile_bench --benchmark_filter='BM_HostileRead/(LongLines|ManySections|NumberedRun)/|BM_Hostile(Check|Messages)/ManySections/' \
    --benchmark_min_time=0.2 2>/dev/null | grep '^BM_' || true)

cat <<EOF

Machine: $(nproc --all) cores, $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo), $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1); $(date -u +%Y-%m-%d)

| Edition | Figure | The program | Yardstick | Ratio |
|---|---|---|---|---|
| Linux | time to window, ms, median (min–max) of $runs | $(stats "$work/linux.a") | bare Qt window $(stats "$work/linux.b") | $(ratio "$(median "$work/linux.a")" "$(median "$work/linux.b")") |
| Linux | peak memory, KiB, median | $(median "$work/linux.a.mem") | $(median "$work/linux.b.mem") | $(ratio "$(median "$work/linux.a.mem")" "$(median "$work/linux.b.mem")") |
| Linux | stripped program, bytes | $linux_size | – | – |
| Windows | time to window under wine, ms, median (min–max) of $runs | $(stats "$work/windows.a") | bare Win32 window $(stats "$work/windows.b") | $(ratio "$(median "$work/windows.a")" "$(median "$work/windows.b")") |
| Windows | stripped .exe, bytes | $windows_size | bare Win32 window $bare_windows_size | – |

The checker's window under wine: $checker_fill

Web:
$web
$phone

Core benchmarks:
$core
$hostile
EOF
