#!/bin/sh
# The Windows Installer package as a school's IT rolls it out, under wine: its
# tables as msitools read them; a silent install for all users; the Start-menu
# entries (the keyboard mode's, the projector's, the practice mode's and the class
# round's too) and the installed-programs entry (peri_win32_installed_tests); two
# upgrades in place to rebuilt higher versions, the first replacing the data file
# we shipped with the new one, the second keeping the file a teacher edited; an
# uninstall that leaves the edited file and nothing else; and an uninstall without
# an edit that leaves nothing.
#   msi_test.sh WINE-RUN PREFIX PACKAGE.msi STAGE-DIR ICON VERSION INSTALLED-TESTS.exe
set -eu
run=$1 prefix=$2 msi=$3 stage=$4 icon=$5 version=$6 installed_tests=$7
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
folder="$prefix/drive_c/Program Files/Periodicka tabulka"
data="$folder/periodicka-tabulka.INI"
# A test stopped half-way leaves no package installed: the installer's test, which
# the same prefix runs, would be refused.
cleanup() {
    for package in "$work"/*/package.msi "$msi"; do
        [ ! -f "$package" ] || "$run" "$prefix" msiexec /x "$package" /qn >/dev/null 2>&1 || true
    done
    rm -rf "$work"
    rm -rf "$folder"
}
trap cleanup EXIT

# --- The tables -------------------------------------------------------------------
table() { msiinfo export "$msi" "$1" | tr -d '\r' | tail -n +4; }
row() {  # TABLE PATTERN: the table has a row that matches
    table "$1" | grep -q -- "$2" || { table "$1"; fail "$1 has no row $2"; }
}
for name in Property Component File Shortcut Upgrade CustomAction Binary Icon InstallExecuteSequence \
    AppSearch RegLocator LaunchCondition; do
    msiinfo tables "$msi" | grep -qx "$name" || fail "no table $name"
done
row Property "$(printf '^ALLUSERS\t1$')"
row Property "$(printf '^ProductName\tPeriodická tabulka$')"
row Property "$(printf '^Manufacturer\tTým Periodické tabulky$')"
row Property "$(printf '^ProductVersion\t%s$' "$version")"
row Property "$(printf '^UpgradeCode\t{D1CA1696-001B-4034-A54A-2E8F25B19C2C}$')"
row Property "$(printf '^ARPPRODUCTICON\tProgramIcon$')"
row Icon '^ProgramIcon'
row Directory "$(printf '^INSTALLDIR\tProgramFiles64Folder\tPeriodicka tabulka$')"
row File "$(printf '\tČTI-MĚ.txt\t')"
for file in periodicka-tabulka.exe periodicka-tabulka-kontrola.exe periodicka-tabulka-kontrola-okno.exe periodicka-tabulka.INI; do
    row File "$(printf '\t%s\t' "$file")"
done
[ "$(table Shortcut | wc -l)" -eq 8 ] || { table Shortcut; fail "not eight Start-menu entries"; }
for entry in 'Periodická tabulka' 'Ovládání klávesnicí' 'Na projektor (zvětšit na obrazovku)' 'Procvičování' \
    'Kolo pro třídu' \
    'Datový soubor prvků' 'Zkontrolovat datový soubor' 'Čti mě'; do
    row Shortcut "$(printf '\tMenuFolder\t%s\t' "$entry")"
done
# The keyboard mode's entry starts the program with --keyboard, and says what for.
row Shortcut "$(printf '^KeyboardShortcut\tMenuFolder\tOvládání klávesnicí\tMenu\t%s\t--keyboard\t%s\t' \
    '\[INSTALLDIR\]periodicka-tabulka\.exe' 'Celá tabulka ovládaná klávesnicí, i se čtečkou obrazovky')"
# The class round's entry starts the program with --kolo, and says what for.
row Shortcut "$(printf '^RoundShortcut\tMenuFolder\tKolo pro třídu\tMenu\t%s\t--kolo\t%s\t' \
    '\[INSTALLDIR\]periodicka-tabulka\.exe' 'Stejné otázky pro celou třídu: kód kola na tabuli, na konci kód výsledku')"
# The projector's entry starts the program with --projector, and says what for.
row Shortcut "$(printf '^ProjectorShortcut\tMenuFolder\tNa projektor (zvětšit na obrazovku)\tMenu\t%s\t--projector\t%s\t' \
    '\[INSTALLDIR\]periodicka-tabulka\.exe' 'Okno zvětšené, jak jen obrazovka dovolí, pro projektor ve třídě')"
# The practice mode's entry starts the program with --procvicovani, and says what for.
row Shortcut "$(printf '^PracticeShortcut\tMenuFolder\tProcvičování\tMenu\t%s\t--procvicovani\t%s\t' \
    '\[INSTALLDIR\]periodicka-tabulka\.exe' 'Zkoušení, které učí: kde prvek byl, znaménko u odpovědi a chyby, které se vracejí')"
# The data file: Permanent (16) and NeverOverwrite (128), a 64-bit component (256).
row Component "$(printf '^DataFile\t{A7477FD9-7C8D-473E-AEB5-1C8F0A0D3BE4}\tINSTALLDIR\t400\t')"
# A major upgrade: a lower version is found and removed before anything is installed.
row Upgrade "$(printf '\t\t%s\t\t1\t\tWIX_UPGRADE_DETECTED$' "$version")"
sequence() { table InstallExecuteSequence | awk -F '\t' -v action="$1" '$1 == action { print $3 }'; }
[ "$(sequence RemoveExistingProducts)" -lt "$(sequence InstallInitialize)" ] || fail "RemoveExistingProducts comes late"
# Where the installer (NSIS) has installed the program, the package refuses, and
# says so in Czech: the installer's entry among the installed programs, in the
# 64-bit registry (type 2 + 16), is looked for first.
row AppSearch "$(printf '^PERI_NSIS_INSTALLED\tNsisInstallation$')"
row RegLocator "$(printf '^NsisInstallation\t2\tSoftware\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\PeriodickaTabulka\tUninstallString\t18$')"
row LaunchCondition "$(printf '^Installed OR NOT PERI_NSIS_INSTALLED\tPeriodická tabulka je na tomto počítači nainstalovaná instalátorem')"
row CustomAction "$(printf '^RemoveUneditedDataFile\t3138\tCleanupExe\t')"
row InstallExecuteSequence "$(printf '^RemoveUneditedDataFile\tREMOVE~="ALL"\t')"
[ "$(sequence RemoveUneditedDataFile)" -lt "$(sequence RemoveFiles)" ] || fail "the helper runs after RemoveFiles"
echo "tables correct"

# --- Install, upgrade, uninstall --------------------------------------------------
msiexec() {  # ACTION PACKAGE
    status=0
    "$run" "$prefix" msiexec "$1" "$2" /qn || status=$?
    [ "$status" -eq 0 ] || fail "msiexec $1 $(basename "$2") ended with $status"
}
installed() {  # VERSION
    "$run" "$prefix" "$installed_tests" "$1" || fail "the installed version $1"
}
listed() { "$run" "$prefix" uninstaller --list | grep -c 'tabulka' || true; }
# A package of a higher version, rebuilt from the same files; its data file ends
# with a line of its own.
rebuild() {  # VERSION
    mkdir -p "$work/$1"
    cp -r "$stage/periodicka-tabulka" "$work/$1/stage"
    printf '; verze %s\r\n' "$1" >>"$work/$1/stage/periodicka-tabulka.INI"
    sh "$here/../../packaging/windows/make-msi.sh" "$work/$1/stage" "$1" "$icon" \
        "$stage/uklid-datoveho-souboru.exe" "$work/$1/package.msi" >/dev/null
}
base=${version%.*} patch=${version##*.}
second=$base.$((patch + 1)) third=$base.$((patch + 2))

# Left by an earlier run that was stopped: removed first.
"$run" "$prefix" msiexec /x "$msi" /qn >/dev/null 2>&1 || true
rm -rf "$folder"

msiexec /i "$msi"
for file in periodicka-tabulka.exe periodicka-tabulka-kontrola.exe periodicka-tabulka-kontrola-okno.exe periodicka-tabulka.INI ČTI-MĚ.txt; do
    [ -f "$folder/$file" ] || fail "$file not installed"
done
cmp -s "$data" "$stage/periodicka-tabulka/periodicka-tabulka.INI" || fail "the data file installed is not the shipped one"
installed "$version"
[ "$(listed)" -eq 1 ] || fail "uninstaller --list does not show the program once"
echo "installed"

rebuild "$second"
msiexec /i "$work/$second/package.msi"
cmp -s "$data" "$work/$second/stage/periodicka-tabulka.INI" || fail "an upgrade kept the unedited data file of the old version"
installed "$second"
echo "upgraded to $second, with its data file"

printf '; upraveno učitelem\r\n' >>"$data"
cp "$data" "$work/edited.INI"
rebuild "$third"
msiexec /i "$work/$third/package.msi"
cmp -s "$data" "$work/edited.INI" || fail "an upgrade replaced the teacher's data file"
installed "$third"
echo "upgraded to $third, the edited data file kept"

msiexec /x "$work/$third/package.msi"
[ "$(ls -A "$folder")" = periodicka-tabulka.INI ] || { ls -la "$folder"; fail "uninstalling left more than the edited data file"; }
cmp -s "$data" "$work/edited.INI" || fail "uninstalling changed the teacher's data file"
[ "$(listed)" -eq 0 ] || fail "the program is still in the installed programs"
find "$prefix/drive_c" -path '*Start Menu*' -name 'Periodická tabulka' | grep -q . && fail "the Start-menu folder stayed"
"$run" "$prefix" reg query 'HKLM\Software\Periodicka tabulka' >/dev/null 2>&1 && fail "a registry key stayed"
echo "uninstalled, the edited data file kept"

rm -rf "$folder"
msiexec /i "$msi"
msiexec /x "$msi"
[ ! -e "$folder" ] || { ls -la "$folder"; fail "uninstalling an unedited installation left the folder"; }
echo "MSI package correct"
