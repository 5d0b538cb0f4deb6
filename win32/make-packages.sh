#!/bin/sh
# Makes the packages for schools from the built Windows edition: a ZIP to copy as
# a folder and an installer (NSIS). Run by the windows-packages target:
#   make-packages.sh OUTPUT-DIR VERSION STRIP PROGRAM.exe CHECKER.exe DATA-FILE ICON
set -eu
out=$1 version=$2 strip=$3 program=$4 checker=$5 data=$6 icon=$7
here=$(cd "$(dirname "$0")" && pwd)
name=periodicka-tabulka-$version-windows
stage=$out/stage/periodicka-tabulka
rm -rf "$out/stage"
mkdir -p "$stage"
"$strip" -o "$stage/periodicka-tabulka.exe" "$program"
"$strip" -o "$stage/periodicka-tabulka-kontrola.exe" "$checker"
cp "$data" "$stage/periodicka-tabulka.INI"
# For Notepad on any Windows: UTF-8 with its mark, lines ending in CR LF.
{ printf '\357\273\277'; sed 's/$/\r/' "$here/ČTI-MĚ.txt"; } >"$stage/ČTI-MĚ.txt"

rm -f "$out/$name.zip" "$out/$name-setup.exe"
# Python's zipfile marks the file names as UTF-8, so that Windows shows
# "ČTI-MĚ.txt" (Info-ZIP's zip leaves the mark out).
(cd "$out/stage" && python3 - "$out/$name.zip" <<'PYTHON'
import os, sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
    for name in sorted(os.listdir("periodicka-tabulka")):
        archive.write(os.path.join("periodicka-tabulka", name))
PYTHON
)
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DICON="$icon" \
    -DOUTFILE="$out/$name-setup.exe" "$here/installer.nsi"
echo "$out/$name.zip"
echo "$out/$name-setup.exe"
