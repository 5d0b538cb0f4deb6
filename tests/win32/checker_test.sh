#!/bin/sh
# The checker for Windows, run under wine as a teacher runs it: from a folder whose
# name has Czech letters, with the data file beside it, the output once redirected
# to a file (UTF-8 bytes) and once to a console (a terminal, through which wine
# shows what the checker wrote to its console). The data file as Notepad saves it
# in each encoding gives the same messages, "Fe - železo" among them; a file in
# UTF-8 with a byte of Windows-1250 is named by its line and repaired into a copy.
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

# The shipped file in every encoding that Notepad saves: each in order, each with
# the same messages as the Windows-1250 file.
python3 - "$data" "$work" <<'PYTHON'
import sys
text = open(sys.argv[1], "rb").read().decode("cp1250")
files = {"utf8": text.encode("utf-8"), "utf8bom": b"\xef\xbb\xbf" + text.encode("utf-8"),
         "utf16": b"\xff\xfe" + text.encode("utf-16-le"), "windows1250": text.encode("cp1250")}
for name, data in files.items():
    open(f"{sys.argv[2]}/{name}.INI", "wb").write(data)
# UTF-8 but for iron's name, pasted from a Windows-1250 file.
broken = text.replace("N=železo", "N=\udc9eelezo", 1).encode("utf-8", "surrogateescape")
open(f"{sys.argv[2]}/rozbity.INI", "wb").write(broken)
open(f"{sys.argv[2]}/rozbity.line", "w").write(str(broken.count(b"\n", 0, broken.index(b"N=\x9e")) + 1))
PYTHON
for encoding in windows1250 utf8 utf8bom utf16; do
    status=0
    "$run" "$prefix" "$folder/periodicka-tabulka-kontrola.exe" "$work/$encoding.INI" >"$work/$encoding.check" 2>&1 || status=$?
    [ "$status" -eq 0 ] || { cat "$work/$encoding.check"; fail "$encoding: exit status $status"; }
    "$run" "$prefix" "$folder/periodicka-tabulka-kontrola.exe" --zpravy "$work/$encoding.INI" | tr -d '\r' | tail -n +2 >"$work/$encoding.messages"
    grep -q '^Titulek: Fe - železo$' "$work/$encoding.messages" || fail "$encoding: no message on iron"
    cmp -s "$work/$encoding.messages" "$work/windows1250.messages" || fail "$encoding: messages differ from Windows-1250"
done
line=$(cat "$work/rozbity.line")
status=0
"$run" "$prefix" "$folder/periodicka-tabulka-kontrola.exe" "$work/rozbity.INI" >"$work/rozbity.raw" 2>&1 || status=$?
tr -d '\r' <"$work/rozbity.raw" >"$work/rozbity.check"
[ "$status" -eq 1 ] || { cat "$work/rozbity.check"; fail "exit status $status on a spoilt file"; }
grep -q "^\[26\] N (řádek $line): řádek je ve Windows-1250, ostatní řádky souboru v UTF-8" "$work/rozbity.check" || { cat "$work/rozbity.check"; fail "the spoilt line"; }
grep -q -- '--opravit' "$work/rozbity.check" || fail "no word on the repaired copy"
"$run" "$prefix" "$folder/periodicka-tabulka-kontrola.exe" --opravit "$work/rozbity.INI" >"$work/oprava.txt" 2>&1 || true
grep -q 'Kontrola kopie: Soubor je v pořádku.' "$work/oprava.txt" || { cat "$work/oprava.txt"; fail "the repaired copy"; }
cmp -s "$work/rozbity-opraveny.INI" "$work/utf8bom.INI" || fail "the repaired copy is not the file meant"
echo "every encoding read alike; a spoilt one named and repaired"

# On a console: the report reaches the terminal with its accents.
script -qec "\"$run\" \"$prefix\" \"$folder/periodicka-tabulka-kontrola.exe\" --help" /dev/null \
    >"$work/console.txt" </dev/null || true
grep -q 'Zkontroluje datový soubor prvků Periodické tabulky' "$work/console.txt" ||
    { cat "$work/console.txt"; fail "console output"; }
echo "checker report correct on a console and redirected"
