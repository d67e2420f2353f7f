#!/usr/bin/env python3
"""Draws the editors' bitmaps of every plug-in of the suite and writes them as 24-bit
BMP files, named <id>-<role>.bmp, into each plug-in's resources folder.

Run from the repository root:  python3 tools/skins/make_skins.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bmpfile      # noqa: E402
import modulation   # noqa: E402
import stepdelay    # noqa: E402
import varispeed    # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# (resources folder relative to the repository root, the bitmaps' maker)
PLUGINS = [
    ("plugins/modulation/resources/vortrem", lambda: modulation.bitmaps("vortrem")),
    ("plugins/modulation/resources/vorpan", lambda: modulation.bitmaps("vorpan")),
    ("plugins/stepdelay/resources", stepdelay.bitmaps),
    ("plugins/varispeed/resources", varispeed.bitmaps),
]


def all_bitmaps():
    """[(folder, {id: (role, image)})] for every plug-in."""
    return [(folder, make()) for folder, make in PLUGINS]


def main():
    for folder, bitmaps in all_bitmaps():
        target = os.path.join(ROOT, folder)
        os.makedirs(target, exist_ok=True)
        for old in os.listdir(target):  # a renamed role leaves no stale file behind
            if old.endswith(".bmp"):
                os.remove(os.path.join(target, old))
        for rid, (role, image) in sorted(bitmaps.items()):
            name = f"{rid}-{role}.bmp"
            bmpfile.write_bmp(image, os.path.join(target, name))
            print(f"{folder}/{name}  {image.size[0]} x {image.size[1]}")


if __name__ == "__main__":
    main()
