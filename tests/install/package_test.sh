#!/bin/sh
# Makes the Debian package of a build, installs it on this machine with apt, starts
# the program as its menu entry does, on an Xvfb display, checks the window's
# caption and class against the desktop entry, checks that the data file is found,
# closes the window and purges the package, checking that nothing is left.
#
#   sh package_test.sh CPACK BUILD_DIR PACKAGE CAPTION
#
# Exit status 0: passed, 1: failed, 77: skipped (this machine cannot or must not
# have the package installed by a test).
set -u

cpack=$1
build_dir=$2
package=$3
caption=$4

skipped=77
work="$build_dir/tests/install/package-test"
installed_by_us=false
program_pid=""
xvfb_pid=""
failures=0

say() { printf '%s\n' "$*"; }
fail() {
    say "FAIL: $*"
    failures=$((failures + 1))
}
skip() {
    say "SKIPPED: $*"
    exit "$skipped"
}

# --- May this machine get the package? ------------------------------------------
if [ "$(id -u)" != 0 ]; then
    skip "installing a package needs root; run the tests as root to include this one"
fi
if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    skip "no apt-get and dpkg-query here: not a Debian system"
fi
state=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
if [ -n "$state" ] && [ "$state" != not-installed ]; then
    skip "the package $package is already on this machine (state: $state); the test leaves it alone"
fi
missing=""
for tool in "$cpack" dpkg-deb Xvfb xdotool xprop desktop-file-validate; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
if [ -n "$missing" ]; then
    say "FAIL: missing:$missing (sh tools/install-packages.sh installs them)"
    exit 1
fi

# --- The package ------------------------------------------------------------------
rm -rf "$work"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
say "Making the package with cpack"
if ! "$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    say "FAIL: cpack did not make the package"
    exit 1
fi
deb=$(find "$work" -maxdepth 1 -name "${package}_*.deb" | head -n 1)
if [ -z "$deb" ]; then
    say "FAIL: cpack made no ${package}_*.deb in $work"
    exit 1
fi
deb=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")
say "Package: $deb"
dpkg-deb -I "$deb" | sed -n 's/^ \(Depends\|Suggests\):/  &/p'

# Everything the package holds, as absolute paths: files and links, then folders.
dpkg-deb --fsys-tarfile "$deb" | tar -tvf - >"$work/contents"
awk '$1 !~ /^d/ { p = $6; sub(/^\./, "", p); print p }' "$work/contents" >"$work/files"
awk '$1 ~ /^d/ { p = $6; sub(/^\./, "", p); sub(/\/$/, "", p); print p }' "$work/contents" >"$work/folders"
desktop_file=$(grep '/share/applications/[^/]*\.desktop$' "$work/files" | head -n 1)
if [ -z "$desktop_file" ]; then
    say "FAIL: the package has no desktop entry"
    exit 1
fi

# Anything of the package already present (say from a cmake --install into /usr)
# would be overwritten and then removed.
while read -r path; do
    if [ -e "$path" ] || [ -L "$path" ]; then
        skip "$path is already on this machine, not from the package; the test leaves it alone"
    fi
done <"$work/files"
exec_line=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ".$desktop_file" | sed -n 's/^Exec=//p')
command_name=${exec_line%% *}
if existing=$(command -v "$command_name" 2>/dev/null); then
    skip "$existing is already on the PATH; the test would not know which one it starts"
fi

# --- Installing -------------------------------------------------------------------
list_installed() {
    dpkg-query -W -f='${db:Status-Status} ${binary:Package}\n' | awk '$1 == "installed" { print $2 }' | sort
}

cleanup() {
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        kill "$program_pid" 2>/dev/null
        wait "$program_pid" 2>/dev/null
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    if $installed_by_us; then
        installed_by_us=false
        # The package, and whatever apt brought in for it that was not here before.
        say "Purging $package$(sed 's/^/ /' "$work/brought-in" | tr -d '\n')"
        # shellcheck disable=SC2046
        if ! DEBIAN_FRONTEND=noninteractive apt-get purge -y -o DPkg::Lock::Timeout=300 \
            "$package" $(cat "$work/brought-in") >"$work/purge.log" 2>&1; then
            cat "$work/purge.log"
            fail "apt-get purge failed"
        fi
        check_removed
    fi
}

check_removed() {
    state=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    if [ -n "$state" ] && [ "$state" != not-installed ]; then
        fail "after the purge dpkg still knows $package (state: $state)"
    fi
    left=""
    while read -r path; do
        if [ -e "$path" ] || [ -L "$path" ]; then
            left="$left $path"
        fi
    done <"$work/files"
    if [ -n "$program_dir" ] && [ -e "$program_dir" ]; then
        left="$left $program_dir/ ($(ls -A "$program_dir" | tr '\n' ' '))"
    fi
    if [ -n "$left" ]; then
        fail "left behind after the purge:$left"
    else
        say "Purged; nothing of the package is left"
    fi
}

program_dir=""
trap 'cleanup; exit 1' INT TERM HUP

list_installed >"$work/before"
say "Installing with apt-get install $deb"
if ! DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    -o DPkg::Lock::Timeout=300 "$deb" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    # apt may have got as far as unpacking it.
    state=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    if [ -n "$state" ] && [ "$state" != not-installed ]; then
        list_installed >"$work/after"
        comm -13 "$work/before" "$work/after" | grep -v -e "^$package\$" -e "^$package:" >"$work/brought-in" || true
        installed_by_us=true
        cleanup
    fi
    say "FAIL: apt-get could not install the package"
    exit 1
fi
installed_by_us=true
list_installed >"$work/after"
comm -13 "$work/before" "$work/after" | grep -v -e "^$package\$" -e "^$package:" >"$work/brought-in" || true
if [ -s "$work/brought-in" ]; then
    say "apt brought in:$(sed 's/^/ /' "$work/brought-in" | tr -d '\n')"
fi

# --- What is installed ------------------------------------------------------------
path_env=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
launcher=$(PATH=$path_env command -v "$command_name" || true)
if [ -z "$launcher" ]; then
    fail "the desktop entry starts '$command_name', which is not on the PATH"
else
    program=$(readlink -f "$launcher")
    program_dir=$(dirname "$program")
    say "Launcher $launcher -> $(readlink "$launcher") (the program is $program)"
    grep -qxF "$launcher" "$work/files" || fail "$launcher is not from the package"
fi
desktop-file-validate --no-hints "$desktop_file" || fail "desktop-file-validate $desktop_file"
icon=$(sed -n 's/^Icon=//p' "$desktop_file")
if ! grep -q "/share/icons/hicolor/[0-9]*x[0-9]*/apps/$icon\.png\$" "$work/files"; then
    fail "the package has no icon $icon.png in the hicolor theme"
fi
expected_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[ -n "$expected_class" ] || fail "the desktop entry has no StartupWMClass"

# The checker beside the program checks the data file beside the program, the one
# the program reads.
if [ -n "$program_dir" ]; then
    data_file="$program_dir/$(basename "$program" | sed 's/...$//')INI"
    [ -f "$data_file" ] || fail "no data file $data_file beside the program"
    checker=$(PATH=$path_env command -v periodicka-tabulka-kontrola || true)
    if [ -z "$checker" ]; then
        fail "periodicka-tabulka-kontrola is not on the PATH"
    else
        LC_ALL=C.UTF-8 "$checker" >"$work/checker.log" 2>&1
        checker_status=$?
        sed 's/^/  /' "$work/checker.log"
        [ "$checker_status" = 0 ] || fail "the checker ended with $checker_status on the installed data file"
        grep -qF "$data_file" "$work/checker.log" || fail "the checker did not check $data_file"
    fi
fi

# --- The window -------------------------------------------------------------------
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 50); do
    display=$(head -n 1 "$work/display" 2>/dev/null)
    [ -n "$display" ] && break
    sleep 0.2
done
if [ -z "$display" ]; then
    cat "$work/xvfb.log"
    fail "Xvfb did not start"
else
    export DISPLAY=":$display"
    say "Starting '$exec_line' from the desktop entry on display $DISPLAY"
    # A desktop's menu starts the command with the user's environment; this one
    # is bare, so that nothing of the test's own (like QT_QPA_PLATFORM) counts.
    env -i PATH=$path_env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 \
        DISPLAY="$DISPLAY" sh -c "exec $exec_line" >"$work/program.log" 2>&1 &
    program_pid=$!
    window=""
    for _ in $(seq 150); do
        for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
            if [ "$(xdotool getwindowname "$id")" = "$caption" ]; then
                window=$id
            fi
        done
        [ -n "$window" ] && break
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.2
    done
    if [ -z "$window" ]; then
        cat "$work/program.log"
        fail "no window with the caption '$caption' appeared"
    else
        say "Window $window: $(xdotool getwindowname "$window")"
        class_line=$(LC_ALL=C.UTF-8 xprop -id "$window" -notype -f WM_CLASS 8u WM_CLASS)
        say "  $class_line"
        expected_line="WM_CLASS = \"$command_name\", \"$expected_class\""
        if [ "$class_line" != "$expected_line" ]; then
            fail "the window's class is not the desktop entry's StartupWMClass: expected $expected_line"
        fi
        xprop -id "$window" -notype _NET_WM_ICON | grep -q 'Icon (32 x 32)' ||
            fail "the window has no 32 x 32 icon"

        # The close button's letter closes the window, and the program ends.
        xdotool windowfocus --sync "$window"
        xdotool key v
        for _ in $(seq 50); do
            kill -0 "$program_pid" 2>/dev/null || break
            sleep 0.2
        done
        if kill -0 "$program_pid" 2>/dev/null; then
            fail "the program did not end when its window was closed"
        else
            wait "$program_pid"
            status=$?
            program_pid=""
            if [ "$status" = 0 ]; then
                say "The window closed and the program ended with 0"
            else
                cat "$work/program.log"
                fail "the program ended with $status"
            fi
        fi
    fi
fi

cleanup
if [ "$failures" -gt 0 ]; then
    say "$failures check(s) failed"
    exit 1
fi
rm -rf "$work"
say "Passed"
exit 0
