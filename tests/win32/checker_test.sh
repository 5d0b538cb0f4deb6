#!/bin/sh
# The checker for Windows, run under wine as a teacher runs it: from a folder whose
# name has Czech letters, with the data file beside it, the output once redirected
# to a file (UTF-8 bytes) and once to a console (a terminal, through which wine
# shows what the checker wrote to its console).
#   checker_test.sh WINE-RUN PREFIX CHECKER.exe DATA-FILE
set -eu
run=$1 prefix=$2 checker=$3 data=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/Učebna"
mkdir "$folder"
cp "$checker" "$folder/periodicka-tabulka-kontrola.exe"
cp "$data" "$folder/periodicka-tabulka.INI"
fail() { echo "FAIL: $*" >&2; exit 1; }

# Redirected: UTF-8 as it is. Without a file named, the one beside the checker.
status=0
"$run" "$prefix" "$folder/periodicka-tabulka-kontrola.exe" >"$work/out.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/out.txt"; fail "exit status $status on the shipped file"; }
head -n 1 "$work/out.txt" | grep -q '^Kontrola datového souboru: .*Učebna.periodicka-tabulka\.INI' ||
    { cat "$work/out.txt"; fail "first line of the redirected report"; }
iconv -f UTF-8 -t UTF-8 "$work/out.txt" >/dev/null || fail "redirected report is not UTF-8"

# A file named on the command line, with Czech letters in its path; a missing one.
status=0
"$run" "$prefix" "$folder/periodicka-tabulka-kontrola.exe" "$folder/chybí.INI" >"$work/missing.txt" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "exit status $status for a missing file"
grep -q 'chybí\.INI' "$work/missing.txt" || { cat "$work/missing.txt"; fail "missing file's name"; }

# On a console: the report reaches the terminal with its accents.
script -qec "\"$run\" \"$prefix\" \"$folder/periodicka-tabulka-kontrola.exe\" --help" /dev/null \
    >"$work/console.txt" </dev/null || true
grep -q 'Zkontroluje datový soubor prvků Periodické tabulky' "$work/console.txt" ||
    { cat "$work/console.txt"; fail "console output"; }
echo "checker report correct on a console and redirected"
