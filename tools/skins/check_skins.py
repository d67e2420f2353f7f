#!/usr/bin/env python3
"""Checks the committed bitmaps: every expected file is there, a plain 24-bit BMP with a
BITMAPINFOHEADER and no compression, of the expected size; and no picture other than a
fader handle holds the key colour, pure white. Exits non-zero on any fault.

Run from the repository root:  python3 tools/skins/check_skins.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bmpfile  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

_MODULATION = {128: ("background", 300, 200), 129: ("fader-handle", 19, 9),
               130: ("wave-button", 18, 36), 131: ("host-sync-button", 77, 50),
               132: ("about", 300, 159)}
EXPECTED = {
    "plugins/modulation/resources/vortrem": _MODULATION,
    "plugins/modulation/resources/vorpan": _MODULATION,
    "plugins/stepdelay/resources": {
        128: ("background", 600, 250), 129: ("fader-handle", 24, 13),
        130: ("white-key", 15, 44), 131: ("black-key", 15, 44),
        132: ("step-button", 36, 72), 133: ("check-box", 26, 52), 134: ("about", 600, 250)},
    "plugins/varispeed/resources": {
        128: ("background", 300, 240), 129: ("direction-button", 64, 48),
        130: ("fader-handle", 32, 16), 131: ("about", 300, 200),
        132: ("interp-button", 18, 36)},
}


def white_pixels(path, width, height):
    with open(path, "rb") as f:
        data = f.read()
    offset = int.from_bytes(data[10:14], "little")
    row = (width * 3 + 3) & ~3
    count = 0
    for y in range(height):
        line = data[offset + y * row:offset + y * row + width * 3]
        count += line.count(b"\xff\xff\xff") and sum(
            1 for x in range(0, len(line), 3) if line[x:x + 3] == b"\xff\xff\xff")
    return count


def main():
    faults = []
    checked = 0
    for folder, bitmaps in EXPECTED.items():
        present = {n for n in os.listdir(os.path.join(ROOT, folder)) if n.endswith(".bmp")}
        for rid, (role, width, height) in bitmaps.items():
            name = f"{rid}-{role}.bmp"
            path = os.path.join(ROOT, folder, name)
            where = f"{folder}/{name}"
            if name not in present:
                faults.append(f"{where}: missing")
                continue
            present.discard(name)
            w, h, bits, compression, header = bmpfile.read_bmp_header(path)
            if (w, h) != (width, height):
                faults.append(f"{where}: {w} x {h}, expected {width} x {height}")
            if bits != 24 or compression != 0 or header != 40:
                faults.append(f"{where}: {bits} bits, compression {compression}, "
                              f"header {header}; expected 24, 0, 40")
            if os.path.getsize(path) != 54 + ((w * 3 + 3) & ~3) * abs(h):
                faults.append(f"{where}: unexpected file size")
            if role != "fader-handle":
                whites = white_pixels(path, w, abs(h))
                if whites:
                    faults.append(f"{where}: {whites} pure white pixels (the key colour)")
            checked += 1
        for stray in sorted(present):
            faults.append(f"{folder}/{stray}: not expected")
    for fault in faults:
        print(fault)
    print(f"{checked} bitmaps checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
