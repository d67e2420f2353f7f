#!/usr/bin/env python3
"""Composes each editor as the toolkit would show it with its default values: the
background, every control's frame pasted at its position, fader handles at their
default values. Writes PNG files (enlarged twice) into a folder given on the command
line, or the system's temporary folder. For looking at, not for the build.

    python3 tools/skins/preview.py [folder]
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageDraw  # noqa: E402

import modulation   # noqa: E402
import stepdelay    # noqa: E402
import suite        # noqa: E402
import varispeed    # noqa: E402


def frame(skin, value):
    w, h = skin.size
    return skin.crop((0, h // 2, w, h)) if value else skin.crop((0, 0, w, h // 2))


def keyed_paste(canvas, piece, xy):
    mask = Image.eval(piece.convert("L"), lambda v: 0)
    px = piece.load()
    m = mask.load()
    for y in range(piece.size[1]):
        for x in range(piece.size[0]):
            m[x, y] = 0 if px[x, y] == suite.KEY_COLOUR else 255
    canvas.paste(piece, xy, mask)


def compose(bitmaps, controls, splash=None):
    """controls: list of dicts with kind "button" (skin, at, value), "fader" (handle,
    box, value, keyed, bar) or "box" (rect, fill, text, colour)."""
    img = bitmaps[128][1].copy()
    d = ImageDraw.Draw(img)
    for c in controls:
        if c["kind"] == "button":
            img.paste(frame(bitmaps[c["skin"]][1], c["value"]), c["at"])
        elif c["kind"] == "fader":
            handle = bitmaps[c["handle"]][1]
            l, t, r, b = c["box"]
            top = t + int((b - handle.size[1] - t) * (1 - c["value"]))
            if c["keyed"]:
                keyed_paste(img, handle, (l, top))
            else:
                img.paste(handle, (l, top))
            if c.get("bar"):
                d.rectangle((l, top + handle.size[1], r - 1, b - 1), fill=c["bar"])
        elif c["kind"] == "box":
            d.rectangle(c["rect"], fill=c["fill"], outline=c.get("edge", c["fill"]))
            x0, y0, x1, y1 = c["rect"]
            d.text(((x0 + x1) / 2, (y0 + y1) / 2 + 1), c["text"], fill=c["colour"],
                   font=suite.font(c.get("size", 8), "regular"), anchor="mm")
    return img


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else tempfile.gettempdir()
    sets = [("vortrem", modulation.bitmaps("vortrem"), modulation.preview_controls("vortrem"),
             modulation.ABOUT_TOP),
            ("vorpan", modulation.bitmaps("vorpan"), modulation.preview_controls("vorpan"),
             modulation.ABOUT_TOP),
            ("kzm", stepdelay.bitmaps(), stepdelay.preview_controls(), 0),
            ("wibbo", varispeed.bitmaps(), varispeed.preview_controls(), varispeed.ABOUT_TOP)]
    for name, bitmaps, controls, about_top in sets:
        editor = compose(bitmaps, controls)
        big = editor.resize((editor.size[0] * 2, editor.size[1] * 2), Image.NEAREST)
        path = os.path.join(out, f"skin-preview-{name}.png")
        big.save(path)
        about_id = max(rid for rid, (role, _) in bitmaps.items() if role == "about")
        shown = editor.copy()
        shown.paste(bitmaps[about_id][1], (0, about_top))
        shown.resize((editor.size[0] * 2, editor.size[1] * 2), Image.NEAREST).save(
            os.path.join(out, f"skin-preview-{name}-about.png"))
        print(path)


if __name__ == "__main__":
    main()
