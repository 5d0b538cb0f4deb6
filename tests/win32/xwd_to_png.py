#!/usr/bin/env python3
"""Converts an X window dump (xwd, 24 or 32 bits per pixel, TrueColor) to PNG,
optionally with the dump of another window laid over it at its place on the
screen, and cut to a rectangle:
    xwd_to_png.py IN.xwd OUT.png [--over WINDOW.xwd LEFT TOP] [X Y WIDTH HEIGHT]"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, _, _, depth, width, height = header[:6]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    red_mask, green_mask, blue_mask = header[14], header[15], header[16]
    ncolors = header[19]
    offset = header_size + ncolors * 12
    step = bits_per_pixel // 8
    order = "<" if byte_order == 0 else ">"
    fmt = order + ("I" if step == 4 else "")

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    rows = []
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * step]
        row = bytearray()
        for x in range(width):
            chunk = line[x * step:(x + 1) * step]
            value = struct.unpack(fmt, chunk)[0] if step == 4 else int.from_bytes(chunk, "little" if byte_order == 0 else "big")
            row += bytes(((value & red_mask) >> rs, (value & green_mask) >> gs, (value & blue_mask) >> bs))
        rows.append(row)
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def main():
    args = sys.argv[1:]
    width, height, rows = read_xwd(args[0])
    if len(args) > 2 and args[2] == "--over":
        _, over_height, over_rows = read_xwd(args[3])
        left, top = int(args[4]), int(args[5])
        for y in range(over_height):
            if 0 <= top + y < height:
                row = over_rows[y][: max(0, (width - left) * 3)]
                rows[top + y][left * 3: left * 3 + len(row)] = row
        del args[2:6]
    if len(args) == 6:
        x, y, w, h = (int(v) for v in args[2:6])
        rows = [row[x * 3:(x + w) * 3] for row in rows[y:y + h]]
        width, height = w, h
    write_png(args[1], width, height, rows)


if __name__ == "__main__":
    main()
