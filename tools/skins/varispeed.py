"""Artwork of the Wibbo varispeed editor: four faders, the direction and interpolation
buttons, the frame of the typed-in frequency and the about plate."""

import math

from PIL import ImageDraw

import suite
from suite import Palette, darken, lighten, mix

SIZE = (300, 240)
PAL = Palette(chassis_top=(52, 70, 66), chassis_bottom=(32, 45, 43), well=(24, 33, 32),
              label=(222, 236, 230), dim=(150, 178, 170), tick=(170, 200, 190),
              accent=(92, 214, 176), accent2=(64, 140, 120), slot=(11, 16, 15))

HANDLE = (32, 16)
COARSE = (27, 77, 59, 193)
FINE = (77, 77, 109, 193)
DEPTH = (127, 77, 159, 193)
LEVEL = (248, 77, 280, 193)
DIRECTION = (169, 154, 233, 178)
INTERP = (167, 184, 185, 202)
FIELD = (184, 92, 224, 108)
HOT_SPOT = (236, 4, 294, 32)
ABOUT_TOP = 40


def centre_y(box, value):
    return suite.handle_centre(box[1], box[3] - HANDLE[1] - box[1], HANDLE[1], value)


def fader(img, box, name, marks, figures, figure_x, anchor):
    l, t, r, b = box
    cx = (l + r) / 2
    suite.label(img, (cx, 66), name, PAL, size=8)
    suite.fader_slot(img, cx, t + 4, b - 4, PAL)
    major = [centre_y(box, v) for m, v in marks if m]
    inner = int(cx - 3)  # ticks inside the fader's bounds, flanking the slot
    suite.scale(img, PAL, [centre_y(box, v) for _, v in marks],
                [(inner - 3, inner - 9), (inner + 9, inner + 15)], major=major,
                figures=[(centre_y(box, v), s) for v, s in figures],
                figure_x=figure_x, figure_anchor=anchor)


def background():
    img = suite.chassis(SIZE, PAL)
    d = ImageDraw.Draw(img)

    # Header and the about plate on its hot spot.
    suite.text(img, (12, 27), "Wibbo", 22, lighten(PAL.accent, 0.3), anchor="ls")
    suite.text(img, (12 + suite.text_width("Wibbo", 22) + 8, 26), "VARISPEED", 9,
               PAL.label, anchor="ls")
    suite.text(img, (HOT_SPOT[0] - 8, 26), "Vorlakware", 9, PAL.dim, anchor="rs",
               kind="regular")
    d.line((12, 32, HOT_SPOT[0] - 8, 32), fill=mix(PAL.chassis_top, PAL.accent, 0.35))
    l, t, r, b = HOT_SPOT
    face = suite.raised_face((r - l, b - t), PAL.chassis_top, mix(PAL.well, PAL.label, 0.22),
                             radius=(b - t) // 2 - 1)
    img.paste(face, (l, t), suite.rounded_mask((r - l, b - t), (b - t) / 2))
    suite.badge(img, (l + 3, t + 3, l + 25, t + 25), PAL)
    suite.text(img, (l + 41, t + 14), "ABOUT", 8, PAL.label, kind="narrow")
    d.line((0, ABOUT_TOP - 2, SIZE[0] - 2, ABOUT_TOP - 2), fill=darken(PAL.chassis_top, 0.45))
    d.line((1, ABOUT_TOP - 1, SIZE[0] - 2, ABOUT_TOP - 1), fill=lighten(PAL.chassis_top, 0.1))

    suite.well(img, (4, 44, 243, 234), PAL)
    suite.well(img, (245, 44, 297, 234), PAL)
    suite.text(img, (93, 53), "SPEED MODULATION", 8, PAL.accent, kind="narrow")

    quarters = [(i % 2 == 0, i / 4) for i in range(5)]
    fader(img, COARSE, "COARSE", quarters, [(1, "118"), (0.5, "59"), (0, "0")],
          COARSE[0] - 2, "rm")
    fader(img, FINE, "FINE", quarters, [(1, "+1"), (0.5, "0"), (0, "-1")], FINE[0] - 2, "rm")
    fader(img, DEPTH, "DEPTH", quarters, [(1, "1"), (0.5, ".5"), (0, "0")], DEPTH[0] - 2,
          "rm")
    fader(img, LEVEL, "LEVEL", [(True, 1.0), (False, 10 ** (-3 / 20)), (True, 0.5),
                                (True, 0.25), (True, 0.0)],
          [(1, "0"), (0.5, "-6"), (0.25, "-12"), (0, "-\u221e")], LEVEL[2] + 2, "lm")
    for box, unit in ((COARSE, "Hz"), (FINE, "Hz"), (LEVEL, "dB")):
        suite.text(img, ((box[0] + box[2]) / 2, box[3] + 9), unit, 8, PAL.dim,
                   kind="narrow", shadow=False)
    d.line((32, 212, 156, 212), fill=mix(PAL.well, PAL.dim, 0.3))
    suite.text(img, (93, 222), "coarse + fine = rate", 8, PAL.dim, kind="narrow-regular",
               shadow=False)

    # Centre column: the typed rate, direction and interpolation.
    cx = (FIELD[0] + FIELD[2]) / 2
    d.line((164, 60, 164, 226), fill=darken(PAL.well, 0.35))
    d.line((165, 60, 165, 226), fill=lighten(PAL.well, 0.06))
    suite.label(img, (cx, 66), "RATE", PAL, size=8)
    pts = [(x, 5 - 4.2 * math.sin(x / 36 * 4 * math.pi)) for x in range(0, 37)]
    suite.stroke_polyline(img, (int(cx) - 18, 74), (37, 11), pts, 1.3, PAL.accent)
    l, t, r, b = FIELD
    d.rectangle((l - 3, t - 3, r + 2, b + 2), fill=darken(PAL.well, 0.55))
    d.line((l - 3, b + 3, r + 2, b + 3), fill=lighten(PAL.well, 0.16))
    d.rectangle((l - 2, t - 2, r + 1, b + 1), fill=(0, 0, 0))
    suite.text(img, (r + 5, (t + b) / 2), "Hz", 8, PAL.dim, anchor="lm", kind="narrow",
               shadow=False)
    suite.text(img, (cx, b + 11), "click to type", 7, PAL.dim, kind="narrow-regular",
               shadow=False)
    suite.label(img, ((DIRECTION[0] + DIRECTION[2]) / 2, DIRECTION[1] - 9), "DIRECTION",
                PAL, size=8)
    suite.text(img, (INTERP[2] + 5, (INTERP[1] + INTERP[3]) / 2), "INTERP", 8,
               PAL.label, anchor="lm", kind="narrow")
    return suite.finish(img)


def triangle(img, centre, size, pointing, colour):
    cx, cy = centre
    s = size
    if pointing > 0:
        pts = [(cx - s / 2, cy - s), (cx + s / 2 + 1, cy), (cx - s / 2, cy + s)]
    else:
        pts = [(cx + s / 2, cy - s), (cx - s / 2 - 1, cy), (cx + s / 2, cy + s)]
    box = (int(cx - s - 2), int(cy - s - 2), int(cx + s + 3), int(cy + s + 3))
    w, h = box[2] - box[0], box[3] - box[1]
    mask = suite._mask((w, h), lambda d, k: d.polygon(
        [((x - box[0]) * k, (y - box[1]) * k) for x, y in pts], fill=255))
    img.paste(colour, box, mask)


def direction_button():
    """64 x 24: BACKWARDS with an arrow to the left (0), FORWARDS to the right (1)."""
    frames = []
    for forwards in (False, True):
        face = mix(PAL.well, PAL.label, 0.3)
        img = suite.raised_face((64, 24), PAL.well, face, radius=4)
        colour = lighten(PAL.accent, 0.4)
        if forwards:
            suite.text(img, (28, 12), "FORWARDS", 8, colour, kind="narrow")
            triangle(img, (56, 12), 3.5, 1, colour)
        else:
            suite.text(img, (36, 12), "BACKWARDS", 8, colour, kind="narrow")
            triangle(img, (7, 12), 3.5, -1, colour)
        frames.append(suite.finish(img))
    return suite.stack(*frames)


def interp_button():
    frames = []
    for lit in (False, True):
        img = suite.raised_face((18, 18), PAL.well, mix(PAL.well, PAL.label, 0.3), radius=3,
                                pressed=lit)
        suite.lamp(img, (9, 9.5), 3.6, PAL, lit)
        frames.append(suite.finish(img))
    return suite.stack(*frames)


def about_picture():
    def wave(img, y):
        w = img.size[0] - 44
        pts = [(x, 6 - 5 * math.sin(x / w * 6 * math.pi) * (0.4 + 0.6 * x / w))
               for x in range(0, w + 1)]
        suite.stroke_polyline(img, (22, y), (w + 1, 13), pts, 1.5,
                              mix(PAL.well, PAL.accent, 0.7))
        return y + 20
    return suite.about((300, 200), PAL, "Wibbo", "varispeed by Vorlakware",
                       ["Plays the input back at a speed a sine wave",
                        "swings, forwards or backwards: warble to warp."],
                       picture=wave)


def bitmaps():
    return {
        128: ("background", background()),
        129: ("direction-button", direction_button()),
        130: ("fader-handle", suite.handle(HANDLE, PAL, keyed=True)),
        131: ("about", about_picture()),
        132: ("interp-button", interp_button()),
    }


def preview_controls():
    return [dict(kind="fader", handle=130, box=COARSE, value=0.00862069, keyed=True),
            dict(kind="fader", handle=130, box=FINE, value=0.5, keyed=True),
            dict(kind="fader", handle=130, box=DEPTH, value=1.0, keyed=True),
            dict(kind="fader", handle=130, box=LEVEL, value=1.0, keyed=True),
            dict(kind="button", skin=129, at=DIRECTION[:2], value=1),
            dict(kind="button", skin=132, at=INTERP[:2], value=0),
            dict(kind="box", rect=(FIELD[0], FIELD[1], FIELD[2] - 1, FIELD[3] - 1),
                 fill=(0, 0, 0), text="1.02", colour=(254, 254, 254), size=10)]
