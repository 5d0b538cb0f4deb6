#!/bin/sh
# Readies the wine prefix of a scaled screen: LogPixels gives the DPI of its screen
# (wine reads it from HKCU\Control Panel\Desktop), and the named programs' windows
# are left to no window manager (see tests/win32/CMakeLists.txt). The prefix is made
# on first use. Its output goes nowhere: wine's helper processes, which live on for
# a while, would hold CTest's pipe open.
#   scaled_prefix.sh WINE-RUN.sh PREFIX DPI PROGRAM.exe...
set -eu
run=$1 prefix=$2 dpi=$3
shift 3
{
    sh "$run" "$prefix" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
    for program; do
        sh "$run" "$prefix" reg add "HKCU\\Software\\Wine\\AppDefaults\\$program\\X11 Driver" \
            /v Managed /d N /f
    done
} >/dev/null 2>&1
