#!/bin/sh
# Installs a build into a folder of its own with cmake --install and checks what a
# desktop needs: the program and the checker side by side, the data file in the
# configuration folder with a link to it beside the program, relative links on the
# PATH, the manual pages, the desktop entry, the metainfo and the theme icons, which
# appstreamcli checks together.
#
#   sh tree_test.sh CMAKE BUILD_DIR PROGRAM_NAME APP_ID
set -u

cmake=$1
build_dir=$2
name=$3
app_id=$4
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
config_file="$prefix/etc/$name/$name.INI"
{ [ -f "$config_file" ] && [ ! -L "$config_file" ]; } || fail "no data file $config_file"
[ "$(readlink "$data_file")" = "$config_file" ] ||
    fail "$data_file is no link to $config_file but: $(readlink "$data_file")"
[ "$(readlink -f "$prefix/bin/$name-kontrola")" = "$program_dir/$name-kontrola" ] ||
    fail "the checker is not beside the program"
[ "$program_dir" != "$prefix/bin" ] || fail "the program is not in a folder of its own"

# The checker, started through its link with no file named, finds the data file
# beside the real program, as the program does, and checks the file in etc that the
# link there leads to.
output=$(LC_ALL=C.UTF-8 "$prefix/bin/$name-kontrola" 2>&1)
status=$?
printf '%s\n' "$output" | sed 's/^/  /'
[ "$status" = 0 ] || fail "the checker ended with $status"
printf '%s\n' "$output" | head -n 1 |
    grep -qxF "Kontrola datového souboru: $config_file (vede k němu odkaz $data_file)" ||
    fail "the checker did not check $config_file through $data_file"
# The installed file is the Linux copy: UTF-8 without a byte-order mark, LF line ends.
head -c 3 "$config_file" | od -An -c | grep -q '357 273 277' && fail "$config_file starts with a byte-order mark"
grep -q "$(printf '\r')" "$config_file" && fail "$config_file has CR line ends"
grep -q '^; Kódování UTF-8, konce řádků LF\.' "$config_file" || fail "$config_file does not say it is in UTF-8"

for file in share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
    share/icons/hicolor/16x16/apps/$app_id.png share/icons/hicolor/32x32/apps/$app_id.png \
    share/icons/hicolor/scalable/apps/$app_id.svg \
    share/man/man1/$name.1 share/man/man1/$name-kontrola.1 \
    share/man/cs/man1/$name.1 share/man/cs/man1/$name-kontrola.1; do
    [ -f "$prefix/$file" ] || fail "no $file"
done
# The pages name the data file where the package puts it, not where this tree has it.
grep -q "^\.I /.*/$name\.INI\$" "$prefix/share/man/man1/$name.1" || fail "$name(1) names no data file"

# The metainfo as a software centre finds it in the tree, with the desktop entry
# that it names as its launchable and the icon that the entry names.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"
desktop_output=$(desktop-file-validate "$prefix/share/applications/$app_id.desktop" 2>&1)
[ -z "$desktop_output" ] || fail "desktop-file-validate: $desktop_output"

if [ "$failures" -gt 0 ]; then
    exit 1
fi
rm -rf "$prefix" "$prefix.log"
echo "Passed"
