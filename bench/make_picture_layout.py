#!/usr/bin/env python3
"""Writes the benchmark fixture: 60 semi-transparent 256 x 256 PNG pictures and a layout whose 60
keys each show one of them, with legends, borders and the grid on.

usage: make_picture_layout.py FOLDER MARLO   (MARLO: the marlo tool, used to write FOLDER/layout.ckf)
"""
import json
import os
import struct
import subprocess
import sys
import zlib


def png(path, width, height, pixel):
    rows = b"".join(b"\0" + b"".join(pixel(x, y) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(rows, 6)))
        out.write(chunk(b"IEND", b""))


def main():
    folder, marlo = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    keys = []
    for slot in range(60):
        picture = os.path.join(folder, "key%d.png" % slot)
        # Alpha runs from 40 to 255 across the picture, so most pixels are blended.
        png(picture, 256, 256, lambda x, y, s=slot: bytes(
            ((x + s * 4) & 255, (y * 3) & 255, (s * 40) & 255, 40 + (x + y) * 215 // 510)))
        keys.append({"slot": slot, "X": (slot % 10) * 18, "Y": (slot // 10) * 11, "Width": 16,
                     "Height": 10, "Label": "Key %d second line" % (slot + 1), "BorderThickness": 2,
                     "RoundCornerRadius": 8, "Image": picture})
    layout = os.path.join(folder, "layout.json")
    with open(layout, "w") as out:
        json.dump({"settings": {"ShowGrid": 1}, "keys": keys}, out)
    subprocess.run([marlo, "convert", layout, os.path.join(folder, "layout.ckf")], check=True)


if __name__ == "__main__":
    main()
