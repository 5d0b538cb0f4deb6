#!/bin/sh
# Screenshots of the checker's window under wine, with real X input (xdotool):
# checker-good.png (the shipped data file), checker-broken.png (the file saved by
# Notepad in UTF-8, with a run of lines that ends too early, a line too long and a
# group that is not there), checker-spoilt.png (a file in UTF-8 with a name pasted
# from a Windows-1250 file) and checker-repaired.png (the same after "Uložit
# opravenou kopii").
#   sh win32/checker-screenshots.sh BUILD-DIR OUTPUT-DIR
# Needs a display ($DISPLAY, e.g. Xvfb) and the wine prefix of BUILD-DIR.
set -eu
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Without a window manager, wine draws the title bars itself.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/win32/periodicka-tabulka-kontrola-okno.exe" "$work/"

shoot() {  # NAME DATA-FILE [repair]
    cp "$2" "$work/periodicka-tabulka.INI"
    rm -f "$work/periodicka-tabulka-opraveny.INI"
    (cd "$work" && wine ./periodicka-tabulka-kontrola-okno.exe >/dev/null 2>&1 &)
    window=""
    for _ in $(seq 300); do
        window=$(xdotool search --name '^Kontrola datového souboru' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "the checker's window did not show" >&2; exit 1; }
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # A click on the title bar makes the window the active one.
    xdotool mousemove "$((X + WIDTH / 2))" "$((Y + 8))" click 1
    sleep 1
    xwd -root -silent >"$work/screen.xwd"
    python3 "$here/../tests/win32/xwd_to_png.py" "$work/screen.xwd" "$out/checker-$1.png" \
        "$X" "$Y" "$WIDTH" "$HEIGHT"
    if [ "${3:-}" = repair ]; then
        xdotool key alt+u
        sleep 1
        xwd -root -silent >"$work/screen.xwd"
        python3 "$here/../tests/win32/xwd_to_png.py" "$work/screen.xwd" "$out/checker-repaired.png" \
            "$X" "$Y" "$WIDTH" "$HEIGHT"
    fi
    xdotool key Escape
    for _ in $(seq 100); do
        xdotool search --name '^Kontrola datového souboru' >/dev/null 2>&1 || break
        sleep 0.1
    done
}

data="$here/../data/periodicka-tabulka.INI"
shoot good "$data"
python3 - "$data" "$work" <<'PYTHON'
import sys
text = open(sys.argv[1], "rb").read().decode("cp1250")
iron = text.index("[26]")
# Iron's I3 gone, its I2 far too long, and its group misspelt.
broken = text[:iron] + text[iron:].replace("\r\nI3=", "\r\nI9=", 1).replace(
    "\r\nI2=", "\r\nI2=" + "Železo je nejpoužívanější kov. " * 10, 1).replace(
    "\r\nS=", "\r\nS=prechodne ", 1)
open(sys.argv[2] + "/spatny.INI", "wb").write(b"\xef\xbb\xbf" + broken.encode("utf-8"))
# Iron's name as pasted from a Windows-1250 file.
spoilt = text.replace("N=železo", "N=\udc9eelezo", 1)
open(sys.argv[2] + "/pokazeny.INI", "wb").write(spoilt.encode("utf-8", "surrogateescape"))
PYTHON
shoot broken "$work/spatny.INI"
shoot spoilt "$work/pokazeny.INI" repair
