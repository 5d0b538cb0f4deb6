#!/bin/sh
# The packages for schools: the ZIP holds the program, its data file (in UTF-8 with
# its mark, which Notepad keeps), the checker on a console and in a window, and the
# notes for teachers, with file names marked as UTF-8; the installer, run silently
# under wine, installs them with a Start-menu folder (the keyboard mode's entry
# starts the program with --keyboard, the projector's with --projector, the practice
# mode's with --procvicovani, the class round's with --kolo), keeps a
# data file that a
# teacher edited when installed again and when uninstalled, and otherwise its
# uninstaller removes it all. (The MSI package has msi_test.sh.)
#   packages_test.sh WINE-RUN PREFIX ZIP SETUP.exe
set -eu
run=$1 prefix=$2 zip=$3 setup=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$zip" <<'PYTHON' || fail "zip contents"
import sys, zipfile
names = {}
archive = zipfile.ZipFile(sys.argv[1])
for info in archive.infolist():
    names[info.filename] = info
expected = {"periodicka-tabulka/" + n for n in
            ["periodicka-tabulka.exe", "periodicka-tabulka.INI", "periodicka-tabulka-kontrola.exe",
             "periodicka-tabulka-kontrola-okno.exe", "ČTI-MĚ.txt"]}
files = {n for n in names if not n.endswith("/")}
assert files == expected, files
assert names["periodicka-tabulka/ČTI-MĚ.txt"].flag_bits & 0x800, "name not marked as UTF-8"
data = archive.read("periodicka-tabulka/periodicka-tabulka.INI")
assert data.startswith(b"\xef\xbb\xbf") and "[26]\r\nN=železo".encode() in data, "data file not in UTF-8"
# The header says what the file is, and how to save it.
header = data.decode("utf-8-sig").split("\r\n[", 1)[0]
assert "; Kódování UTF-8 se značkou BOM, konce řádků CR LF." in header, header
assert "Windows-1250" not in header, header
# The notes' example paths lie in folders that every Windows has, under the names
# on disk: a Czech Windows shows the desktop as "Plocha", but its folder is Desktop.
import re
notes = archive.read("periodicka-tabulka/ČTI-MĚ.txt").decode("utf-8-sig")
paths = re.findall(r'"([A-Za-z%][^"]*\\[^"\\]*)"', notes)
assert paths, "the notes give no example path"
for path in paths:
    folder = path.rsplit("\\", 1)[0] if path.lower().endswith(".ini") else path
    assert folder in ("%USERPROFILE%\\Desktop", r"C:\Program Files\Periodicka tabulka"), path
PYTHON

folder='C:\PeriTest'
unix="$prefix/drive_c/PeriTest"
menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Periodická tabulka"
rm -rf "$unix"
"$run" "$prefix" "$setup" /S "/D=$folder"
for file in periodicka-tabulka.exe periodicka-tabulka.INI periodicka-tabulka-kontrola.exe periodicka-tabulka-kontrola-okno.exe ČTI-MĚ.txt odinstalovat.exe; do
    [ -f "$unix/$file" ] || fail "$file not installed"
done
[ -f "$menu/Periodická tabulka.lnk" ] || fail "no Start-menu entry"
[ -f "$menu/Odinstalovat.lnk" ] || fail "no uninstaller in the Start menu"
[ -f "$menu/Zkontrolovat datový soubor.lnk" ] || fail "no checker in the Start menu"
# The keyboard mode's entry, the class round's and the projector's: the program with
# its option, and
# what it is for.
link_starts() {  # LINK ARGUMENTS DESCRIPTION
    python3 - "$@" <<'PYTHON'
import struct, sys
# A shell link (MS-SHLLINK): the header, the item list, the link information (which
# holds the target's path), then the counted strings that the header's flags
# announce.
data = open(sys.argv[1], "rb").read()
flags = struct.unpack_from("<I", data, 0x14)[0]
at = 0x4C
if flags & 0x1:
    at += 2 + struct.unpack_from("<H", data, at)[0]
info = b""
if flags & 0x2:
    size = struct.unpack_from("<I", data, at)[0]
    info = data[at:at + size].lower()
    at += size
strings = {}
unicode = flags & 0x80
for flag, name in [(0x4, "description"), (0x8, "relative"), (0x10, "folder"), (0x20, "arguments"), (0x40, "icon")]:
    if flags & flag:
        count = struct.unpack_from("<H", data, at)[0]
        width = 2 if unicode else 1
        raw = data[at + 2:at + 2 + count * width]
        # Wine counts the closing NUL too.
        strings[name] = raw.decode("utf-16-le" if unicode else "latin-1").rstrip("\0")
        at += 2 + count * width
target = r"c:\peritest\periodicka-tabulka.exe"
assert target.encode("latin-1") in info or target.encode("utf-16-le") in info, info
assert strings.get("arguments") == sys.argv[2], strings
assert strings.get("description") == sys.argv[3], strings
PYTHON
}
link_starts "$menu/Ovládání klávesnicí.lnk" --keyboard \
    "Celá tabulka ovládaná klávesnicí, i se čtečkou obrazovky" ||
    fail "the keyboard mode's Start-menu entry"
link_starts "$menu/Kolo pro třídu.lnk" --kolo \
    "Stejné otázky pro celou třídu: kód kola na tabuli, na konci kód výsledku" ||
    fail "the class round's Start-menu entry"
link_starts "$menu/Na projektor (zvětšit na obrazovku).lnk" --projector \
    "Okno zvětšené, jak jen obrazovka dovolí, pro projektor ve třídě" ||
    fail "the projector's Start-menu entry"
link_starts "$menu/Procvičování.lnk" --procvicovani \
    "Zkoušení, které učí: kde prvek byl, znaménko u odpovědi a chyby, které se vracejí" ||
    fail "the practice mode's Start-menu entry"

printf '[1]\r\nN=upraveno\r\n' >"$unix/periodicka-tabulka.INI"
"$run" "$prefix" "$setup" /S "/D=$folder"
grep -q upraveno "$unix/periodicka-tabulka.INI" || fail "installing again replaced the teacher's data file"

uninstall() {
    "$run" "$prefix" "$unix/odinstalovat.exe" /S
    # The uninstaller runs from a copy of itself and returns at once; it is done
    # when its own copy is gone.
    for _ in $(seq 600); do
        [ -e "$unix/odinstalovat.exe" ] || [ -e "$menu" ] || break
        sleep 0.1
    done
}
cp "$unix/periodicka-tabulka.INI" "$work/edited.INI"
uninstall
[ "$(ls -A "$unix")" = periodicka-tabulka.INI ] || { ls -la "$unix"; fail "the uninstaller left more than the edited data file"; }
cmp -s "$unix/periodicka-tabulka.INI" "$work/edited.INI" || fail "the uninstaller changed the teacher's data file"
[ ! -e "$menu" ] || fail "the uninstaller left the Start-menu folder"

rm -rf "$unix"
"$run" "$prefix" "$setup" /S "/D=$folder"
uninstall
for _ in $(seq 100); do
    [ -e "$unix" ] || break
    sleep 0.1
done
[ ! -e "$unix" ] || { ls -la "$unix"; fail "the uninstaller left the folder of an unedited installation"; }
echo "packages correct"
