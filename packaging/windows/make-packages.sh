#!/bin/sh
# Makes the packages for schools from the built Windows edition: a ZIP to copy as
# a folder, an installer (NSIS) and a Windows Installer package (wixl, by
# make-msi.sh). Run by the windows-packages target:
#   make-packages.sh OUTPUT-DIR VERSION STRIP PROGRAM.exe CHECKER.exe CHECKER-WINDOW.exe
#                    CLEANUP.exe DATA-FILE ICON
set -eu
out=$1 version=$2 strip=$3 program=$4 checker=$5 checker_window=$6 cleanup=$7 data=$8 icon=$9
here=$(cd "$(dirname "$0")" && pwd)
name=periodicka-tabulka-$version-windows
stage=$out/stage/periodicka-tabulka
rm -rf "$out/stage"
mkdir -p "$stage"
"$strip" -o "$stage/periodicka-tabulka.exe" "$program"
"$strip" -o "$stage/periodicka-tabulka-kontrola.exe" "$checker"
"$strip" -o "$stage/periodicka-tabulka-kontrola-okno.exe" "$checker_window"
# Only the installers carry the helper that their uninstallers run.
"$strip" -o "$out/stage/uklid-datoveho-souboru.exe" "$cleanup"
# The data file in UTF-8 with its mark, which Notepad on any Windows opens and
# saves as it is, its header saying so; the program reads it exactly as the
# Windows-1250 file we keep in data/ (the package test compares every message of
# both).
sh "$here/../../tools/shipped-data-file.sh" windows "$data" "$stage/periodicka-tabulka.INI"
# For Notepad on any Windows: UTF-8 with its mark, lines ending in CR LF.
{ printf '\357\273\277'; sed 's/$/\r/' "$here/ČTI-MĚ.txt"; } >"$stage/ČTI-MĚ.txt"

rm -f "$out/$name.zip" "$out/$name-setup.exe" "$out/$name.msi"
# Python's zipfile marks the file names as UTF-8, so that Windows shows
# "ČTI-MĚ.txt" (Info-ZIP's zip leaves the mark out).
(cd "$out/stage" && python3 - "$out/$name.zip" <<'PYTHON'
import os, sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
    for name in sorted(os.listdir("periodicka-tabulka")):
        archive.write(os.path.join("periodicka-tabulka", name))
PYTHON
)
# The keyboard mode's Start-menu entry in the program's own words, for makensis in
# a file of its own (UTF-8 with its mark, whatever the build's locale).
shared="$here/../../window/KeyboardMode.h"
{
    printf '\357\273\277'
    for constant in Entry Hint Option; do
        printf '!define KEYBOARD_%s "%s"\n' "$(echo "$constant" | tr a-z A-Z)" \
            "$(python3 "$here/shared-text.py" "$shared" "kKeyboardMode$constant")"
    done
} >"$out/stage/keyboard-mode.nsh"
# The practice mode's entry likewise.
shared="$here/../../window/PracticeMode.h"
{
    printf '\357\273\277'
    for constant in Entry Hint Option; do
        printf '!define PRACTICE_%s "%s"\n' "$(echo "$constant" | tr a-z A-Z)" \
            "$(python3 "$here/shared-text.py" "$shared" "kPracticeMode$constant")"
    done
} >"$out/stage/practice-mode.nsh"
# The class round's entry likewise.
{
    printf '\357\273\277'
    for constant in Entry Hint Option; do
        printf '!define ROUND_%s "%s"\n' "$(echo "$constant" | tr a-z A-Z)" \
            "$(python3 "$here/shared-text.py" "$here/../../window/RoundMode.h" "kRoundMode$constant")"
    done
} >"$out/stage/round-mode.nsh"
# The shipped data file as the uninstallers' helper recognises it: size and FNV-1a.
set -- $(python3 "$here/data-file-digest.py" "$stage/periodicka-tabulka.INI")
# The Windows Installer package's UpgradeCode, which the installer looks for.
upgrade_code=$(sed -n 's/.*UpgradeCode="\([0-9A-F-]*\)".*/\1/p' "$here/installer.wxs")
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DICON="$icon" -DMSI_UPGRADE_CODE="$upgrade_code" \
    -DCLEANUP="$out/stage/uklid-datoveho-souboru.exe" -DDATA_SIZE="$1" -DDATA_HASH="$2" \
    -DKEYBOARD_MODE="$out/stage/keyboard-mode.nsh" -DPRACTICE_MODE="$out/stage/practice-mode.nsh" \
    -DROUND_MODE="$out/stage/round-mode.nsh" \
    -DPROJECTOR_OPTION="$(python3 "$here/shared-text.py" "$here/../../window/Placement.h" kProjectorOption)" \
    -DOUTFILE="$out/$name-setup.exe" \
    "$here/installer.nsi"
sh "$here/make-msi.sh" "$stage" "$version" "$icon" "$out/stage/uklid-datoveho-souboru.exe" \
    "$out/$name.msi"
echo "$out/$name.zip"
echo "$out/$name-setup.exe"
echo "$out/$name.msi"
