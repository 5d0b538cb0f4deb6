#!/bin/sh
# periodicka-tabulka --help prints the options as its Czech manual page has them and
# ends with 0, without a display: it never starts the program.
#   sh help_test.sh PROGRAM MAN CZECH-MANUAL-PAGE
set -u
program=$1 man=$2 page=$3

# Words of a text, one space between each two.
words() { tr -s ' \t\n' '   ' | sed 's/^ //; s/ $//'; }

help=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 10 "$program" --help 2>&1)
status=$?
if [ "$status" != 0 ]; then
    printf '%s\n' "$help"
    echo "FAIL: --help ended with $status"
    exit 1
fi
short=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 10 "$program" -h 2>&1)
[ "$short" = "$help" ] || { echo "FAIL: -h prints otherwise than --help"; exit 1; }

# The options of the page as man shows them, and those of the help.
from_page=$(LC_ALL=C.UTF-8 "$man" -l -Tutf8 "$page" 2>/dev/null | col -b |
    sed -n '/^VOLBY$/,/^[[:alpha:]]/{/^[[:alpha:]]/d;p}' | words)
from_help=$(printf '%s\n' "$help" | sed -n '/^Volby:$/,/^$/{/^Volby:$/d;p}' | words)
if [ -z "$from_page" ] || [ "$from_page" != "$from_help" ]; then
    echo "The manual page's options:"
    printf '%s\n' "$from_page"
    echo "The help's options:"
    printf '%s\n' "$from_help"
    echo "FAIL: the help's options are not the manual page's"
    exit 1
fi
# The usage line names the same options as the page's synopsis.
printf '%s\n' "$help" | head -n 1 | grep -qx 'Použití: periodicka-tabulka \[--projector\] \[--keyboard\] \[--procvicovani\] \[--kolo \[kód\]\]' ||
    { echo "FAIL: the usage line: $(printf '%s\n' "$help" | head -n 1)"; exit 1; }
echo "The help holds the manual page's options"
