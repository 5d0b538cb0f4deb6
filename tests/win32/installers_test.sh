#!/bin/sh
# The two installers where installing cannot be done, under wine: the installer
# (NSIS) run silently onto a folder that takes no files and onto a disk that fills
# up, both for a new installation and over an installed one, ends with exit code 2
# and says why in Czech on its error output, leaves no file written in part,
# changes no installed file and registers nothing; and the installer and the
# Windows Installer package each refuse while the other one's installation is there,
# changing nothing.
#   installers_test.sh WINE-RUN PREFIX SETUP.exe PACKAGE.msi STAGE-DIR
set -eu
run=$1 prefix=$2 setup=$3 msi=$4 stage=$5
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
readonly_dir="$prefix/drive_c/JenProCteni"
target="$prefix/drive_c/Program Files/Periodicka tabulka"
menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Periodická tabulka"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\PeriodickaTabulka'
# Stopped half-way or not, the test leaves neither installation behind.
cleanup() {
    chattr -i "$readonly_dir" 2>/dev/null || true
    chmod u+w "$readonly_dir" 2>/dev/null || true
    "$run" "$prefix" msiexec /x "$msi" /qn >/dev/null 2>&1 || true
    [ ! -e "$target/odinstalovat.exe" ] || "$run" "$prefix" "$target/odinstalovat.exe" /S >/dev/null 2>&1 || true
    rm -rf "$work" "$readonly_dir"
}
trap cleanup EXIT

registered() { "$run" "$prefix" reg query "$key" /reg:64 >/dev/null 2>&1; }
# Runs the installer silently, into FOLDER or, when that is "", its own folder in
# Program Files (a /D= with a blank would reach the installer quoted, which it does
# not take); its exit code in $status, its error output in $work/said.
install() {  # FOLDER [FILE-SIZE-LIMIT-IN-BLOCKS-OF-512-BYTES]
    status=0
    set -- "${1:+/D=$1}" "${2:-}"
    if [ -n "$2" ]; then
        # A disk that fills up: no file of the installer's may grow beyond the limit
        # (written, it fails as on a full disk), and the signal that would end the
        # program is ignored. The wine server, started before, has no such limit.
        "$run" "$prefix" cmd /c exit 0
        (trap '' XFSZ; ulimit -f "$2"; exec "$run" "$prefix" "$setup" /S $1) \
            >"$work/out" 2>"$work/said" || status=$?
    else
        # shellcheck disable=SC2086
        "$run" "$prefix" "$setup" /S $1 >"$work/out" 2>"$work/said" || status=$?
    fi
}
expect_failure() {  # WHAT REASON
    [ "$status" -eq 2 ] || { cat "$work/said"; fail "$1: the installer ended with $status, not 2"; }
    grep -qF "Instalace se nezdařila: $2" "$work/said" ||
        { cat "$work/said"; fail "$1: the installer did not say: $2"; }
    grep -qF "Nic se nezměnilo." "$work/said" || fail "$1: the installer did not say that nothing changed"
}
uninstall() {
    "$run" "$prefix" "$target/odinstalovat.exe" /S
    for _ in $(seq 600); do
        [ -e "$target/odinstalovat.exe" ] || [ -e "$menu" ] || break
        sleep 0.1
    done
}
# Left by an earlier run that was stopped.
"$run" "$prefix" msiexec /x "$msi" /qn >/dev/null 2>&1 || true
[ ! -e "$target/odinstalovat.exe" ] || uninstall
rm -rf "$target" "$readonly_dir"
registered && fail "an installation is registered before the test"

# --- A folder that takes no files ---------------------------------------------------
mkdir -p "$readonly_dir"
# Root writes to any folder that has no write permission, but to none that is
# immutable.
if [ "$(id -u)" = 0 ]; then chattr +i "$readonly_dir"; else chmod a-w "$readonly_dir"; fi
install 'C:\JenProCteni\Periodicka'
expect_failure "a read-only folder" 'Do složky C:\JenProCteni\Periodicka nelze zapisovat'
[ -z "$(ls -A "$readonly_dir")" ] || fail "a read-only folder got files"
registered && fail "a failed installation onto a read-only folder is registered"
[ ! -e "$menu" ] || fail "a failed installation onto a read-only folder made a Start-menu folder"
echo "a read-only folder: refused, nothing registered"

# --- A disk that fills up, for a new installation ---------------------------------
limit=$(($(stat -c %s "$stage/periodicka-tabulka.exe") / 1024))  # half the program, in blocks
install '' "$limit"
expect_failure "a full disk" 'Soubory programu se do složky C:\Program Files\Periodicka tabulka nepodařilo celé zapsat'
[ ! -e "$target" ] || { ls -laR "$target"; fail "a failed new installation left files"; }
registered && fail "a failed new installation is registered"
[ ! -e "$menu" ] || fail "a failed new installation made a Start-menu folder"
echo "a full disk: a new installation leaves nothing"

# --- A disk that fills up, over an installation --------------------------------------
install ''
[ "$status" -eq 0 ] || { cat "$work/said"; fail "the installation ended with $status"; }
printf '; upraveno\r\n' >>"$target/periodicka-tabulka.INI"
(cd "$target" && find . -type f | sort | xargs md5sum) >"$work/before"
install '' "$limit"
expect_failure "a full disk over an installation" 'Soubory programu se do složky'
(cd "$target" && find . -type f | sort | xargs md5sum) >"$work/after"
diff "$work/before" "$work/after" || fail "a failed installation changed the installed files"
registered || fail "a failed installation took away the installation's entry"
echo "a full disk: the installation stays as it was"

# --- The two installers ------------------------------------------------------------
# The installer's installation is there: the package refuses.
status=0
"$run" "$prefix" msiexec /i "$msi" /qn || status=$?
[ "$status" -ne 0 ] || fail "the MSI package installed over the installer's installation"
(cd "$target" && find . -type f | sort | xargs md5sum) >"$work/after"
diff "$work/before" "$work/after" || fail "the refused MSI package changed the installed files"
"$run" "$prefix" uninstaller --list | grep -c 'tabulka' | grep -qx 1 ||
    fail "the refused MSI package is in the installed programs"
echo "the MSI package refuses the installer's installation (status $status)"
uninstall
rm -rf "$target"

# The package's installation is there: the installer refuses.
"$run" "$prefix" msiexec /i "$msi" /qn
install ''
[ "$status" -eq 2 ] || fail "the installer ended with $status over the MSI package's installation"
grep -qF 'je na tomto počítači nainstalovaná balíčkem Windows Installer (MSI)' "$work/said" ||
    { cat "$work/said"; fail "the installer did not say why it refused"; }
[ ! -e "$target/odinstalovat.exe" ] || fail "the refusing installer wrote its uninstaller"
registered && fail "the refusing installer registered itself"
"$run" "$prefix" msiexec /x "$msi" /qn
echo "the installer refuses the MSI package's installation"
echo "installers correct"
