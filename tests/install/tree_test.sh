#!/bin/sh
# Installs a build into a folder of its own with cmake --install and checks what a
# desktop needs: the program, its data file and the checker side by side, relative
# links to them on the PATH, the desktop entry, the metainfo and the theme icons,
# which appstreamcli checks together.
#
#   sh tree_test.sh CMAKE BUILD_DIR PROGRAM_NAME
set -u

cmake=$1
build_dir=$2
name=$3
prefix="$build_dir/tests/install/tree"
failures=0

fail() {
    printf 'FAIL: %s\n' "$*"
    failures=$((failures + 1))
}

rm -rf "$prefix"
if ! "$cmake" --install "$build_dir" --prefix "$prefix" >"$prefix.log" 2>&1; then
    cat "$prefix.log"
    echo "FAIL: cmake --install"
    exit 1
fi
(cd "$prefix" && find . ! -type d | sort | sed 's/^\./  /')

for command in "$name" "$name-kontrola"; do
    link="$prefix/bin/$command"
    if [ ! -L "$link" ]; then
        fail "bin/$command is no symbolic link"
        continue
    fi
    case $(readlink "$link") in
        /*) fail "bin/$command points to an absolute path: $(readlink "$link")" ;;
    esac
    [ -x "$link" ] || fail "bin/$command does not lead to a program"
done

program=$(readlink -f "$prefix/bin/$name")
program_dir=$(dirname "$program")
data_file="$program_dir/$(basename "$program" | sed 's/...$//')INI"
[ -f "$data_file" ] || fail "no data file $data_file beside the program"
[ "$(readlink -f "$prefix/bin/$name-kontrola")" = "$program_dir/$name-kontrola" ] ||
    fail "the checker is not beside the program"
[ "$program_dir" != "$prefix/bin" ] || fail "the program is not in a folder of its own"

# The checker, started through its link with no file named, finds the data file
# beside the real program, as the program does.
output=$(LC_ALL=C.UTF-8 "$prefix/bin/$name-kontrola" 2>&1)
status=$?
printf '%s\n' "$output" | sed 's/^/  /'
[ "$status" = 0 ] || fail "the checker ended with $status"
printf '%s\n' "$output" | grep -qF "$data_file" || fail "the checker did not check $data_file"

for file in share/applications/$name.desktop share/metainfo/$name.metainfo.xml; do
    [ -f "$prefix/$file" ] || fail "no $file"
done
for size in 16 32 64 128 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x$size/apps/$name.png" ] ||
        fail "no $size px icon in the hicolor theme"
done

# The metainfo as a software centre finds it in the tree, with the desktop entry
# that it names as its launchable (see install.metainfo on the id).
appstreamcli validate-tree --no-net --override cid-desktopapp-is-not-rdns=info "$prefix" ||
    fail "appstreamcli validate-tree"
desktop-file-validate --no-hints "$prefix/share/applications/$name.desktop" ||
    fail "desktop-file-validate"

if [ "$failures" -gt 0 ]; then
    exit 1
fi
rm -rf "$prefix" "$prefix.log"
echo "Passed"
