#!/bin/sh
# The element data file as an edition ships it, made from the one in data/ (kept in
# Windows-1250 with CR LF): in UTF-8, for Linux with LF line ends as its editors save
# them (nano, gedit), for Windows with a byte-order mark and CR LF, which Notepad
# keeps. The header's line on the encoding ("; Kódování …") is rewritten to say
# what the copy is; a header without exactly one such line fails the build.
#   sh tools/shipped-data-file.sh linux|windows SOURCE OUTPUT
# Only iconv (libc-bin) and sed, which every Debian system has.
set -eu
edition=$1 source=$2 output=$3
case $edition in
    linux)
        encoding='; Kódování UTF-8, konce řádků LF. Upravený soubor uložte opět v UTF-8; tak ho uloží každý linuxový editor (nano, gedit, Kate).' ;;
    windows)
        encoding='; Kódování UTF-8 se značkou BOM, konce řádků CR LF. Upravený soubor uložte, jak ho Poznámkový blok uloží; kódování nevolte.' ;;
    *)
        echo "shipped-data-file.sh: no edition $edition (linux or windows)" >&2
        exit 2 ;;
esac
made=$(mktemp)
trap 'rm -f "$made"' EXIT
iconv -f WINDOWS-1250 -t UTF-8 "$source" | tr -d '\r' >"$made"
lines=$(sed -n '1,/^\[/p' "$made" | grep -c '^; Kódování ' || true)
if [ "$lines" != 1 ]; then
    echo "shipped-data-file.sh: the header of $source has $lines lines '; Kódování …', not one" >&2
    exit 1
fi
# Only the header's line: a text further on may speak of encodings too.
sed -i "1,/^\[/s|^; Kódování .*|$encoding|" "$made"
case $edition in
    linux) cp "$made" "$output.tmp" ;;
    windows) { printf '\357\273\277'; sed 's/$/\r/' "$made"; } >"$output.tmp" ;;
esac
mv "$output.tmp" "$output"
