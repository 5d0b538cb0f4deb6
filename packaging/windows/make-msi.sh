#!/bin/sh
# Makes the Windows Installer package from a staged folder of the Windows edition,
# with wixl and msibuild (Debian's wixl and msitools). Called by make-packages.sh;
# the package test calls it again to make higher versions to upgrade to.
#   make-msi.sh STAGE-DIR VERSION ICON CLEANUP.exe OUTPUT.msi
# STAGE-DIR holds periodicka-tabulka.exe, periodicka-tabulka-kontrola.exe,
# periodicka-tabulka-kontrola-okno.exe, periodicka-tabulka.INI and ČTI-MĚ.txt.
set -eu
stage=$1 version=$2 icon=$3 cleanup=$4 output=$5
here=$(cd "$(dirname "$0")" && pwd)

# The shipped data file as the uninstaller's helper recognises it: size and FNV-1a.
set -- $(python3 "$here/data-file-digest.py" "$stage/periodicka-tabulka.INI")
size=$1 hash=$2

# wixl finds its sources by names relative to the folder it runs in.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$(cd "$stage" && pwd)" "$work/stage"
cp "$icon" "$work/program.ico"
cp "$cleanup" "$work/uklid-datoveho-souboru.exe"
case $output in /*) ;; *) output=$PWD/$output ;; esac
rm -f "$output"
# The keyboard mode's entry in the program's own words.
shared="$here/../../window/KeyboardMode.h"
keyboard_entry=$(python3 "$here/shared-text.py" "$shared" kKeyboardModeEntry)
keyboard_hint=$(python3 "$here/shared-text.py" "$shared" kKeyboardModeHint)
keyboard_option=$(python3 "$here/shared-text.py" "$shared" kKeyboardModeOption)
round_entry=$(python3 "$here/shared-text.py" "$here/../../window/RoundMode.h" kRoundModeEntry)
round_hint=$(python3 "$here/shared-text.py" "$here/../../window/RoundMode.h" kRoundModeHint)
round_option=$(python3 "$here/shared-text.py" "$here/../../window/RoundMode.h" kRoundModeOption)
projector_option=$(python3 "$here/shared-text.py" "$here/../../window/Placement.h" kProjectorOption)
# The practice mode's entry likewise.
practice="$here/../../window/PracticeMode.h"
practice_entry=$(python3 "$here/shared-text.py" "$practice" kPracticeModeEntry)
practice_hint=$(python3 "$here/shared-text.py" "$practice" kPracticeModeHint)
practice_option=$(python3 "$here/shared-text.py" "$practice" kPracticeModeOption)
(cd "$work" && wixl -a x64 -D Version="$version" -D Stage=stage -D Icon=program.ico \
    -D Cleanup=uklid-datoveho-souboru.exe -D KeyboardOption="$keyboard_option" \
    -D ProjectorOption="$projector_option" -D PracticeOption="$practice_option" \
    -D RoundOption="$round_option" \
    -o "$output" "$here/installer.wxs")
# What wixl cannot say. First the Czech texts: the database gets the Central
# European code page, in which msibuild then writes them.
printf '\r\n\r\n1250\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
set_text() {  # TABLE KEY-COLUMN KEY COLUMN TEXT
    echo "-q"
    echo "UPDATE \`$1\` SET \`$4\` = '$5' WHERE \`$2\` = '$3'"
}
# The data file is installed only where there is none (NeverOverwrite, 128) and
# never removed by Windows Installer itself (Permanent, 16; 256 is a 64-bit
# component). Instead, on every removal (an uninstall, or the old version's removal
# in an upgrade) and before the files go, the helper from the Binary table removes
# it while it is still the shipped one: type 2 (an .exe from the Binary table) +
# 1024 (deferred) + 2048 (as the system, which may write to Program Files) + 64
# (its exit status is no error).
remove_files=$(msiinfo export "$output" InstallExecuteSequence | awk -F '\t' '$1 == "RemoveFiles" { print $3 }')
{
    set_text Property Property ProductName Value 'Periodická tabulka'
    set_text Property Property Manufacturer Value 'Tým Periodické tabulky'
    set_text Property Property ARPCOMMENTS Value 'Kvíz z periodické tabulky prvků pro žáky'
    set_text LaunchCondition Condition 'NOT WIX_DOWNGRADE_DETECTED' Description \
        'Je už nainstalovaná novější verze Periodické tabulky.'
    set_text LaunchCondition Condition 'Installed OR NOT PERI_NSIS_INSTALLED' Description \
        'Periodická tabulka je na tomto počítači nainstalovaná instalátorem (…-windows-setup.exe). Aktualizujte ji novějším instalátorem, nebo ji nejdřív odinstalujte (v Nastavení mezi aplikacemi). Instalace nic nezměnila.'
    set_text Feature Feature Complete Title 'Periodická tabulka'
    set_text Directory Directory MenuFolder DefaultDir 'Periodická tabulka'
    set_text File File NotesTxt FileName 'ČTI-MĚ.txt'
    set_text Shortcut Shortcut ProgramShortcut Name 'Periodická tabulka'
    set_text Shortcut Shortcut ProgramShortcut Description 'Kvíz z periodické tabulky prvků'
    set_text Shortcut Shortcut KeyboardShortcut Name "$keyboard_entry"
    set_text Shortcut Shortcut KeyboardShortcut Description "$keyboard_hint"
    set_text Shortcut Shortcut RoundShortcut Name "$round_entry"
    set_text Shortcut Shortcut RoundShortcut Description "$round_hint"
    set_text Shortcut Shortcut ProjectorShortcut Name 'Na projektor (zvětšit na obrazovku)'
    set_text Shortcut Shortcut ProjectorShortcut Description 'Okno zvětšené, jak jen obrazovka dovolí, pro projektor ve třídě'
    set_text Shortcut Shortcut PracticeShortcut Name "$practice_entry"
    set_text Shortcut Shortcut PracticeShortcut Description "$practice_hint"
    set_text Shortcut Shortcut DataFileShortcut Name 'Datový soubor prvků'
    set_text Shortcut Shortcut DataFileShortcut Description 'Otevře datový soubor prvků v Poznámkovém bloku'
    set_text Shortcut Shortcut CheckerShortcut Name 'Zkontrolovat datový soubor'
    set_text Shortcut Shortcut CheckerShortcut Description 'Zkontroluje datový soubor prvků a ukáže, co je v něm špatně'
    set_text Shortcut Shortcut NotesShortcut Name 'Čti mě'
    set_text Shortcut Shortcut NotesShortcut Description 'Poznámky pro učitele'
    set_text Component Component DataFile Attributes 400
    echo "-q"
    echo "INSERT INTO \`CustomAction\` (\`Action\`, \`Type\`, \`Source\`, \`Target\`) VALUES ('RemoveUneditedDataFile', 3138, 'CleanupExe', '\"[INSTALLDIR]periodicka-tabulka.INI\" $size $hash')"
    echo "-q"
    echo "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Condition\`, \`Sequence\`) VALUES ('RemoveUneditedDataFile', 'REMOVE~=\"ALL\"', $((remove_files - 1)))"
} >"$work/queries"
# One argument per line of the list.
(
    IFS='
'
    # shellcheck disable=SC2046
    msibuild "$output" -i "$work/_ForceCodepage.idt" $(cat "$work/queries") \
        -s "Periodicka tabulka $version" "Tym Periodicke tabulky" "x64;1029" \
        "{$(python3 -c 'import uuid; print(str(uuid.uuid4()).upper())')}"
)
