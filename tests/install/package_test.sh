#!/bin/sh
# The Debian package from end to end, on this machine: builds it with
# dpkg-buildpackage from a copy of the source, and a higher version of it;
# lintian must find neither error nor warning. Then installs it with apt, starts the
# program from the menu entry's Exec, its projector action, its keyboard action and
# its practice action on an Xvfb display, answers once (with a click, with Enter in
# the keyboard mode and with a click in the practice mode), edits the data file in /etc and sees the edit in the program,
# upgrades to the higher version (the edit stays) and purges it, checking that
# nothing is left.
#
#   sh package_test.sh SOURCE_DIR WORK_DIR CAPTION KEYBOARD_MODE_CAPTION PRACTICE_MODE_CAPTION
#
# Exit status 0: passed, 1: failed, 77: skipped (this machine cannot or must not
# have the package installed by a test).
set -u

source_dir=$1
work=$2
caption=$3
keyboard_caption=$4
practice_caption=$5

package=periodicka-tabulka
program_dir=/usr/libexec/$package
data_file=/etc/$package/$package.INI
skipped=77
failures=0
installed_by_us=false
program_pid=""
xvfb_pid=""
path_env=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

say() { printf '%s\n' "$*"; }
fail() {
    say "FAIL: $*"
    failures=$((failures + 1))
}
skip() {
    say "SKIPPED: $*"
    exit "$skipped"
}
seconds() { date +%s; }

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
for tool in dpkg-buildpackage dh fakeroot lintian Xvfb xdotool xprop xwd python3 \
    desktop-file-validate appstreamcli man; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
if [ -n "$missing" ]; then
    say "FAIL: missing:$missing (sh tools/install-packages.sh tools/packages-test.txt installs them)"
    exit 1
fi

# --- Two packages: this version and a higher one ----------------------------------
rm -rf "$work"
mkdir -p "$work/src/$package" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
# The files of the source that git knows or would take, else all but builds.
if git -C "$source_dir" ls-files -co --exclude-standard -z >"$work/source-files" 2>/dev/null &&
    [ -s "$work/source-files" ]; then
    (cd "$source_dir" && tar -cf - --null -T "$work/source-files") | tar -xf - -C "$work/src/$package"
else
    (cd "$source_dir" && tar -cf - --exclude='./build*' --exclude=./.git --exclude='./obj-*' .) |
        tar -xf - -C "$work/src/$package"
fi

# ccache keeps the next run of this test short. debhelper
# gives the build a HOME of its own, so the cache is named.
build_path=$PATH
if [ -d /usr/lib/ccache ]; then
    build_path=/usr/lib/ccache:$PATH
    CCACHE_DIR=${CCACHE_DIR:-$(ccache -k cache_dir)}
    export CCACHE_DIR
fi
build() {
    say "Building $1 with dpkg-buildpackage -us -uc -b"
    started=$(seconds)
    if ! (cd "$work/src/$package" && PATH=$build_path DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" \
        dpkg-buildpackage -us -uc -b) >"$work/build-$1.log" 2>&1; then
        tail -n 40 "$work/build-$1.log"
        say "FAIL: dpkg-buildpackage could not build $1"
        exit 1
    fi
    say "  built in $(($(seconds) - started)) s"
}
version_of() { dpkg-parsechangelog -l "$work/src/$package/debian/changelog" -S Version; }

old_version=$(version_of)
build "$old_version"
arch=$(dpkg --print-architecture)
old_deb="$work/src/${package}_${old_version}_$arch.deb"
[ -f "$old_deb" ] || { say "FAIL: no $old_deb"; exit 1; }

# The higher version, to upgrade to: the same package with its version raised, as
# the next release would be; what an upgrade does to the data file depends on the
# version and the conffile, not on a second compile.
new_version="$old_version+1"
new_deb="$work/${package}_${new_version}_$arch.deb"
rm -rf "$work/repack"
dpkg-deb -R "$old_deb" "$work/repack" &&
    sed -i "s/^Version: .*/Version: $new_version/" "$work/repack/DEBIAN/control" &&
    dpkg-deb -b "$work/repack" "$new_deb" >/dev/null ||
    { say "FAIL: could not make $new_version from $old_deb"; exit 1; }

# --- What Debian's own tools say ---------------------------------------------------
say "lintian on $(basename "$old_deb" .deb)"
# From the package's own folder: lintian garbles the names of the files that a
# .changes lists when they lie under a path that is not ASCII.
(cd "$work/src" && lintian --fail-on error,warning --info --pedantic \
    "${package}_${old_version}_$arch.changes") >"$work/lintian.log" 2>&1
lintian_status=$?
sed 's/^/  /' "$work/lintian.log"
[ "$lintian_status" = 0 ] || fail "lintian found errors or warnings"
if grep -q '^[EW]: ' "$work/lintian.log"; then
    fail "lintian printed errors or warnings"
fi

# Everything the package holds, as absolute paths: files and links, then folders.
dpkg-deb --fsys-tarfile "$old_deb" | tar -tvf - >"$work/contents"
awk '$1 !~ /^d/ { p = $6; sub(/^\./, "", p); print p }' "$work/contents" >"$work/files"
desktop_file=$(grep '^/usr/share/applications/[^/]*\.desktop$' "$work/files")
metainfo=$(grep '^/usr/share/metainfo/[^/]*\.metainfo\.xml$' "$work/files")
{ [ -n "$desktop_file" ] && [ -n "$metainfo" ]; } || { say "FAIL: no desktop entry or metainfo"; exit 1; }

# Anything of the package already present (say from a cmake --install into /usr)
# would be overwritten and then removed.
while read -r path; do
    if [ -e "$path" ] || [ -L "$path" ]; then
        skip "$path is already on this machine, not from the package; the test leaves it alone"
    fi
done <"$work/files"
for folder in "$program_dir" "/etc/$package"; do
    [ ! -e "$folder" ] || skip "$folder is already on this machine; the test leaves it alone"
done
if existing=$(PATH=$path_env command -v "$package" 2>/dev/null); then
    skip "$existing is already on the PATH; the test would not know which one it starts"
fi

# --- Installing, and purging at the end --------------------------------------------
list_installed() {
    dpkg-query -W -f='${db:Status-Status} ${binary:Package}\n' | awk '$1 == "installed" { print $2 }' | sort
}
apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -y --no-install-recommends -o DPkg::Lock::Timeout=300 "$@"
}

stop_program() {
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        kill "$program_pid" 2>/dev/null
        wait "$program_pid" 2>/dev/null
    fi
    program_pid=""
}

cleanup() {
    stop_program
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
    fi
    if $installed_by_us; then
        installed_by_us=false
        # The package, and whatever apt brought in for it that was not here before.
        say "Purging $package$(sed 's/^/ /' "$work/brought-in" | tr -d '\n')"
        # shellcheck disable=SC2046
        if ! apt_get purge "$package" $(cat "$work/brought-in") >"$work/purge.log" 2>&1; then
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
    for folder in "$program_dir" "/etc/$package"; do
        if [ -e "$folder" ]; then
            left="$left $folder/"
        fi
    done
    if [ -n "$left" ]; then
        fail "left behind after the purge:$left"
    else
        say "Purged; nothing of the package is left, not even $data_file"
    fi
}

trap 'cleanup; exit 1' INT TERM HUP

install_deb() {
    say "Installing with apt-get install $1"
    if ! apt_get install "$1" >"$work/install.log" 2>&1; then
        cat "$work/install.log"
        fail "apt-get could not install $1"
        return 1
    fi
    installed=$(dpkg-query -W -f='${Version}' "$package" 2>/dev/null)
    [ "$installed" = "$2" ] || fail "version $installed is installed instead of $2"
}

list_installed >"$work/before"
install_deb "$old_deb" "$old_version"
install_status=$?
state=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
if [ -n "$state" ] && [ "$state" != not-installed ]; then
    installed_by_us=true
fi
list_installed >"$work/after"
comm -13 "$work/before" "$work/after" | grep -v -e "^$package\$" -e "^$package:" >"$work/brought-in" || true
if [ "$install_status" != 0 ]; then
    cleanup
    exit 1
fi
if [ -s "$work/brought-in" ]; then
    say "apt brought in:$(sed 's/^/ /' "$work/brought-in" | tr -d '\n')"
fi

# --- What is installed ------------------------------------------------------------
dpkg-query -W -f='${Conffiles}\n' "$package" | grep -q "^ $data_file " ||
    fail "$data_file is no conffile: $(dpkg-query -W -f='${Conffiles}' "$package")"
{ [ -f "$data_file" ] && [ ! -L "$data_file" ]; } || fail "no data file $data_file"
link="$program_dir/$package.INI"
[ "$(readlink "$link")" = "$data_file" ] || fail "$link does not point to $data_file"
[ "$(readlink -f "$(PATH=$path_env command -v "$package")")" = "$program_dir/$package.bin" ] ||
    fail "the command $package does not lead to $program_dir/$package.bin"

validator_output=$(desktop-file-validate "$desktop_file" 2>&1)
[ -z "$validator_output" ] || fail "desktop-file-validate $desktop_file: $validator_output"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate $metainfo"; }

# The manual pages in both languages, unless this machine leaves manuals out. The
# Czech locale need not be there: man -L stands for LANG=cs_CZ.UTF-8.
if grep -qs '^path-exclude=*/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
    say "dpkg leaves out the manual pages on this machine: not looking for them"
else
    for command in "$package" "$package-kontrola"; do
        for language in C.UTF-8:/usr/share/man/man1 cs_CZ.UTF-8:/usr/share/man/cs/man1; do
            page=$(env -i PATH=$path_env man -L "${language%%:*}" -w "$command" 2>/dev/null)
            case $page in
                "${language#*:}/$command.1.gz") ;;
                *) fail "man -L ${language%%:*} -w $command gives '$page', not a page in ${language#*:}" ;;
            esac
        done
    done
fi

# The checker with no file named checks what the program reads, and the shipped
# file is in order.
checker=$(PATH=$path_env command -v "$package-kontrola" || true)
if [ -z "$checker" ]; then
    fail "$package-kontrola is not on the PATH"
else
    LC_ALL=C.UTF-8 "$checker" >"$work/checker.log" 2>&1
    checker_status=$?
    sed 's/^/  /' "$work/checker.log"
    [ "$checker_status" = 0 ] || fail "the checker ended with $checker_status on the installed data file"
    head -n 1 "$work/checker.log" |
        grep -qxF "Kontrola datového souboru: $data_file (vede k němu odkaz $link)" ||
        fail "the checker did not check $data_file through $link"
fi

# --- The window -------------------------------------------------------------------
# -noreset: the server stays up between the programs started one after another.
Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -noreset 9>"$work/display" >"$work/xvfb.log" 2>&1 &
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
    cleanup
    exit 1
fi
export DISPLAY=":$display"

# The window of the program started as `$1`, once it shows with its caption.
window=""
start_program() {
    say "Starting '$1' on display $DISPLAY"
    # A desktop's menu starts the command with the user's environment; this one is
    # bare, so that nothing of the test's own (like QT_QPA_PLATFORM) counts.
    env -i PATH=$path_env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 \
        DISPLAY="$DISPLAY" sh -c "exec $1" >"$work/program.log" 2>&1 &
    program_pid=$!
    window=$(find_window "$caption")
    if [ -z "$window" ]; then
        cat "$work/program.log"
        fail "no window with the caption '$caption' appeared"
        stop_program
        return 1
    fi
}

# The program's visible window with the given caption, waiting for it a while.
find_window() {
    for _ in $(seq 100); do
        for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
            if [ "$(xdotool getwindowname "$id")" = "$1" ]; then
                echo "$id"
                return
            fi
        done
        kill -0 "$program_pid" 2>/dev/null || return
        sleep 0.1
    done
}

# "R G B" of one pixel of a window.
pixel() {
    xwd -silent -id "$1" | python3 -c '
import struct, sys
data = sys.stdin.buffer.read()
x, y = int(sys.argv[1]), int(sys.argv[2])
header = struct.unpack(">25I", data[:100])
size, order, bpp, line, masks, ncolors = header[0], header[7], header[11], header[12], header[14:17], header[19]
if bpp != 32:
    sys.exit("%d bits per pixel" % bpp)
offset = size + 12 * ncolors + y * line + 4 * x
value = struct.unpack("<I" if order == 0 else ">I", data[offset:offset + 4])[0]
def channel(mask):
    shift = (mask & -mask).bit_length() - 1
    return ((value & mask) >> shift) * 255 // (mask >> shift)
print(*(channel(mask) for mask in masks))
' "$2" "$3"
}

# Ends the program with the close button's access key; it must end with 0.
close_program() {
    xdotool windowfocus --sync "$window"
    xdotool key v
    for _ in $(seq 50); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$program_pid" 2>/dev/null; then
        fail "the program did not end when its window was closed"
        stop_program
        return
    fi
    wait "$program_pid"
    status=$?
    program_pid=""
    [ "$status" = 0 ] || { cat "$work/program.log"; fail "the program ended with $status"; }
}

wait_closed() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    fail "the message did not close on Return"
}

# Answers with the command after the first argument, which names the answer: the
# answer panel, beside the group of radio buttons, must turn green or red.
check_answered() {
    answer=$1
    shift
    before=$(pixel "$window" 196 380)
    "$@"
    after=$before
    for _ in $(seq 50); do
        after=$(pixel "$window" 196 380)
        [ "$after" = "$before" ] || break
        sleep 0.1
    done
    say "Answered with $answer: the answer panel went from ($before) to ($after)"
    case $after in
        "0 128 0" | "255 0 0") ;;  # a right and a wrong answer
        *) fail "the answer panel is neither green nor red after $answer: ($after)" ;;
    esac
}

# The title of the message that a right click on hydrogen's cell (level 1) opens,
# then the message closed again.
hydrogen_title() {
    xdotool mousemove --window "$window" 46 33 click 3
    for _ in $(seq 50); do
        for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
            name=$(xdotool getwindowname "$id")
            if [ "$id" != "$window" ] && [ -n "$name" ]; then
                printf '%s\n' "$name"
                xdotool windowfocus --sync "$id" key Return
                wait_closed "$id"
                return
            fi
        done
        sleep 0.1
    done
}

# The menu entry's command, checked against the entry, answering once.
exec_line=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$desktop_file")
if start_program "$exec_line"; then
    say "Window $window: $(xdotool getwindowname "$window")"
    expected_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
    class_line=$(LC_ALL=C.UTF-8 xprop -id "$window" -notype -f WM_CLASS 8u WM_CLASS)
    [ "$class_line" = "WM_CLASS = \"$package\", \"$expected_class\"" ] ||
        fail "the window's class ($class_line) is not the desktop entry's StartupWMClass $expected_class"
    xprop -id "$window" -notype _NET_WM_ICON | grep -q 'Icon (32 x 32)' ||
        fail "the window has no 32 x 32 icon"

    check_answered "a click" xdotool mousemove --window "$window" 300 200 click 1

    # The message's title is the symbol and the name of the shipped data file.
    hydrogen=$(sed -n '/^\[1\]/,/^\[2\]/p' "$data_file")  # UTF-8, as an editor here shows it
    shipped="$(printf '%s\n' "$hydrogen" | sed -n 's/^Z=//p') - $(printf '%s\n' "$hydrogen" | sed -n 's/^N=//p')"
    title=$(hydrogen_title)
    say "A right click on hydrogen: '$title'"
    [ "$title" = "$shipped" ] || fail "a right click on hydrogen shows '$title', not '$shipped'"
    close_program
fi

# The projector action: the window as large as the screen allows; on this
# 1280 × 1024 display, twice the size.
projector_line=$(sed -n '/^\[Desktop Action projector\]/,/^\[/s/^Exec=//p' "$desktop_file")
if [ -z "$projector_line" ]; then
    fail "the desktop entry has no projector action"
elif start_program "$projector_line"; then
    size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
    say "The projector action shows the window at $size"
    [ "$size" = 1122x822 ] || fail "the projector window is $size, not 1122x822"
    close_program
fi

# The keyboard action: the window in the keyboard mode, which its caption says;
# Enter answers the cell under the cursor as a click does.
keyboard_line=$(sed -n '/^\[Desktop Action keyboard\]/,/^\[/s/^Exec=//p' "$desktop_file")
plain_caption=$caption
caption=$keyboard_caption
if [ -z "$keyboard_line" ]; then
    fail "the desktop entry has no keyboard action"
elif start_program "$keyboard_line"; then
    say "The keyboard action shows '$(xdotool getwindowname "$window")'"
    xdotool windowfocus --sync "$window"
    check_answered "Enter in the keyboard mode" xdotool key Return
    close_program
fi

# The practice action: the window in the practice mode, which its caption says; a
# click answers there too.
practice_line=$(sed -n '/^\[Desktop Action practice\]/,/^\[/s/^Exec=//p' "$desktop_file")
caption=$practice_caption
if [ -z "$practice_line" ]; then
    fail "the desktop entry has no practice action"
elif start_program "$practice_line"; then
    say "The practice action shows '$(xdotool getwindowname "$window")'"
    check_answered "a click in the practice mode" xdotool mousemove --window "$window" 300 200 click 1
    close_program
fi
caption=$plain_caption

# The class round's action: the window "Kolo pro třídu", which Esc closes, and with
# it the program, when no round is started.
round_line=$(sed -n '/^\[Desktop Action round\]/,/^\[/s/^Exec=//p' "$desktop_file")
caption="Kolo pro třídu"
if [ -z "$round_line" ]; then
    fail "the desktop entry has no class round action"
elif start_program "$round_line"; then
    say "The class round action shows '$(xdotool getwindowname "$window")'"
    xdotool windowfocus --sync "$window"
    xdotool key Escape
    for _ in $(seq 50); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$program_pid" 2>/dev/null; then
        fail "the program did not end when the round's window was closed"
        stop_program
    else
        wait "$program_pid" || fail "the program ended with $? after the round's window"
        program_pid=""
    fi
fi
caption=$plain_caption

# --- An edit in /etc is what the program shows, and an upgrade keeps it -----------
# In UTF-8 with LF, as nano saves the file.
edited_name="Upraveno v etc: žluťoučký kůň"
sed -i '/^\[1\]/,/^\[2\]/s/^N=.*/N='"$edited_name"'/' "$data_file"
say "Edited $data_file: hydrogen is now '$edited_name'"
check_edit_shows() {
    if start_program "$exec_line"; then
        title=$(hydrogen_title)
        say "A right click on hydrogen ($1): '$title'"
        [ "$title" = "H - $edited_name" ] || fail "$1, the program shows '$title', not the edit"
        close_program
    fi
}
check_edit_shows "after the edit"

install_deb "$new_deb" "$new_version"
grep -q "^N=$edited_name" "$data_file" || fail "the upgrade lost the edit in $data_file"
for leftover in "$data_file.dpkg-new" "$data_file.dpkg-dist" "$data_file.dpkg-old"; do
    [ ! -e "$leftover" ] || fail "the upgrade left $leftover"
done
check_edit_shows "after the upgrade to $new_version"

cleanup
if [ "$failures" -gt 0 ]; then
    say "$failures check(s) failed"
    exit 1
fi
rm -rf "$work"
say "Passed"
exit 0
