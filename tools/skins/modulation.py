"""Artwork of the modulation editor, shared by vorTrem and vorPan: the same layout and
bitmap IDs, each plug-in in its own colours (echoing the editor's display and fader bar
colours)."""

import math

from PIL import ImageDraw

import suite
from suite import Palette, darken, lighten, mix

SIZE = (300, 200)

# Fader bounds (left, top, right, bottom) and handle travel; value 0 at the bottom.
HANDLE = (19, 9)
RATE = (42, 64, 61, 151)
DEPTH = (210, 64, 229, 164)
LEVEL = (252, 64, 271, 164)
DISPLAY = (30, 168, 71, 176)
WAVE_BUTTONS = [(105, 62), (105, 84), (105, 106), (105, 128)]   # 18 x 18 each
HOST_SYNC = (105, 156, 182, 181)
HOT_SPOT = (261, 6, 294, 38)
ABOUT_TOP = 41

VARIANTS = {
    "vortrem": dict(
        product="vorTrem", kind="TREMOLO",
        about_lines=["Tremolo: a low-frequency oscillator swings the gain,",
                     "free running in hertz or locked to the host's tempo."],
        display_text=(138, 118, 118), bar=(100, 80, 80),
        palette=Palette(chassis_top=(74, 62, 61), chassis_bottom=(47, 39, 39),
                        well=(35, 29, 29), label=(232, 218, 212), dim=(176, 152, 148),
                        tick=(196, 170, 164), accent=(222, 132, 116),
                        accent2=(138, 118, 118), slot=(20, 16, 16))),
    "vorpan": dict(
        product="vorPan", kind="AUTO-PAN",
        about_lines=["Auto-pan: a low-frequency oscillator moves the signal",
                     "between left and right, free or in the host's tempo."],
        display_text=(95, 135, 151), bar=(90, 87, 144),
        palette=Palette(chassis_top=(56, 62, 76), chassis_bottom=(35, 39, 51),
                        well=(26, 29, 39), label=(214, 224, 236), dim=(146, 164, 182),
                        tick=(160, 180, 200), accent=(112, 178, 204),
                        accent2=(128, 124, 204), slot=(14, 16, 24))),
}


def travel(box):
    return box[3] - HANDLE[1] - box[1]


def centre_y(box, value):
    return suite.handle_centre(box[1], travel(box), HANDLE[1], value)


def wave_points(kind, w, h):
    """Points of a small waveform icon of w x h pixels."""
    if kind == "sine":
        return [(x * w / 24, h / 2 - math.sin(x / 24 * 2 * math.pi) * (h / 2 - 1))
                for x in range(25)]
    if kind == "saw":
        return [(0, h - 1), (w / 2, 1), (w / 2, h - 1), (w, 1)]
    if kind == "square":
        return [(0, h - 1), (0, 1), (w / 2, 1), (w / 2, h - 1), (w, h - 1), (w, 1)]
    steps = [0.6, 0.15, 0.9, 0.35]  # sample and hold
    pts = []
    for i, v in enumerate(steps):
        y = 1 + v * (h - 2)
        pts += [(i * w / 4, y), ((i + 1) * w / 4, y)]
    return pts


def fader_scale(img, pal, box, marks, figures, sides=("left", "right"), figure_x=None,
                figure_anchor="lm"):
    """Ticks beside a fader channel at the values in marks, (major, value) pairs, on the
    given sides; figures, (value, text) pairs, at figure_x (right of the ticks unless
    given)."""
    l, t, r, b = box
    spans = []
    if "left" in sides:
        spans.append((l - 3, l - 7))
    if "right" in sides:
        spans.append((r + 1, r + 5))
    ys = [centre_y(box, v) for _, v in marks]
    major = [centre_y(box, v) for m, v in marks if m]
    suite.scale(img, pal, ys, spans, major=major,
                figures=[(centre_y(box, v), s) for v, s in figures],
                figure_x=figure_x if figure_x is not None else r + 7,
                figure_anchor=figure_anchor)


def background(v):
    pal = v["palette"]
    img = suite.chassis(SIZE, pal)
    d = ImageDraw.Draw(img)

    # Header: name, kind, maker, and the badge on the about hot spot.
    suite.text(img, (12, 25), v["product"], 22, lighten(pal.accent, 0.3), anchor="ls")
    name_w = suite.text_width(v["product"], 22)
    suite.text(img, (12 + name_w + 8, 24), v["kind"], 9, pal.label, anchor="ls")
    suite.text(img, (HOT_SPOT[0] - 8, 24), "Vorlakware", 9, pal.dim, anchor="rs",
               kind="regular")
    d.line((12, 30, HOT_SPOT[0] - 8, 30), fill=mix(pal.chassis_top, pal.accent, 0.35))
    suite.badge(img, (HOT_SPOT[0] + 1, HOT_SPOT[1], HOT_SPOT[2], HOT_SPOT[3] - 1), pal)
    d.line((0, ABOUT_TOP - 2, SIZE[0] - 2, ABOUT_TOP - 2),
           fill=darken(pal.chassis_top, 0.45))
    d.line((1, ABOUT_TOP - 1, SIZE[0] - 2, ABOUT_TOP - 1),
           fill=lighten(pal.chassis_top, 0.1))

    # Three wells: rate, wave, output.
    for box in ((8, 45, 94, 194), (98, 45, 196, 194), (200, 45, 292, 194)):
        suite.well(img, box, pal)

    # Rate fader with its display below.
    suite.label(img, ((RATE[0] + RATE[2]) / 2, 55), "RATE", pal)
    suite.fader_channel(img, RATE, pal)
    fader_scale(img, pal, RATE,
                [(i % 2 == 0, i / 6) for i in range(7)],
                [(1.0, "30"), (2 / 3, "20"), (1 / 3, "10"), (0.0, "0")])
    suite.text(img, (RATE[2] + 7, centre_y(RATE, 1.0) - 9), "Hz", 7, pal.dim,
               anchor="lm", kind="narrow", shadow=False)
    l, t, r, b = DISPLAY
    d.rectangle((l - 3, t - 3, r + 2, b + 2), fill=darken(pal.well, 0.55))
    d.line((l - 3, b + 3, r + 2, b + 3), fill=lighten(pal.well, 0.16))
    d.rectangle((l - 2, t - 2, r + 1, b + 1), fill=(37, 37, 37))
    suite.text(img, ((l + r) / 2, b + 10), "click: tempo sync", 7, pal.dim,
               kind="narrow-regular", shadow=False)

    # Waveform buttons with an icon and a name each, and the host-sync button.
    suite.label(img, (WAVE_BUTTONS[0][0], 55), "WAVE", pal, anchor="lm")
    names = [("sine", "SINE"), ("saw", "SAW"), ("square", "SQUARE"), ("sh", "S & H")]
    for (x, y), (kind, name) in zip(WAVE_BUTTONS, names):
        icon = (x + 24, y + 5, 14, 8)
        suite.stroke_polyline(img, (icon[0] - 1, icon[1] - 1), (icon[2] + 3, icon[3] + 3),
                              [(px + 1, py + 1) for px, py in wave_points(kind, icon[2],
                                                                          icon[3])],
                              1.3, lighten(pal.accent, 0.15))
        suite.label(img, (x + 44, y + 9), name, pal, size=8, anchor="lm")
    l, t, r, b = HOST_SYNC
    suite.text(img, ((l + r) / 2, b + 7), "restart at every bar", 7, pal.dim,
               kind="narrow-regular", shadow=False)
    d.line((l, t - 6, r - 1, t - 6), fill=darken(pal.well, 0.4))
    d.line((l, t - 5, r - 1, t - 5), fill=lighten(pal.well, 0.06))

    # Depth and level faders.
    for box, name in ((DEPTH, "DEPTH"), (LEVEL, "LEVEL")):
        suite.label(img, ((box[0] + box[2]) / 2, 55), name, pal)
        suite.fader_channel(img, box, pal)
    fader_scale(img, pal, DEPTH, [(i % 2 == 0, i / 4) for i in range(5)],
                [(1.0, "100"), (0.5, "50"), (0.0, "0")], sides=("left",),
                figure_x=(DEPTH[2] + LEVEL[0]) / 2, figure_anchor="mm")
    level_marks = [1.0, 10 ** (-3 / 20), 0.5, 10 ** (-9 / 20), 0.25, 0.125, 0.0]
    fader_scale(img, pal, LEVEL, [(m in (1.0, 0.5, 0.25, 0.0), m) for m in level_marks],
                [(1.0, "0"), (0.5, "-6"), (0.25, "-12"), (0.0, "-\u221e")], sides=("right",))
    for box, unit in ((DEPTH, "%"), (LEVEL, "dB")):
        suite.text(img, ((box[0] + box[2]) / 2, box[3] + 11), unit, 8, pal.dim,
                   kind="narrow", shadow=False)
    return suite.finish(img)


def wave_button(pal):
    """18 x 18: a small raised key with a lamp, off above and lit below."""
    frames = []
    for lit in (False, True):
        face = mix(pal.well, pal.label, 0.3)
        img = suite.raised_face((18, 18), pal.well, face, radius=3, pressed=lit)
        suite.lamp(img, (9, 9.5), 3.6, pal, lit)
        frames.append(suite.finish(img))
    return suite.stack(*frames)


def host_sync_button(pal):
    """77 x 25: a wide key reading HOST SYNC, with a lamp at its left."""
    frames = []
    for lit in (False, True):
        face = mix(pal.well, pal.label, 0.3)
        img = suite.raised_face((77, 25), pal.well, face, radius=4, pressed=lit)
        suite.lamp(img, (11, 12.5), 3.6, pal, lit)
        colour = lighten(pal.accent, 0.45) if lit else pal.label
        suite.text(img, (45, 13), "HOST SYNC", 9, colour, kind="narrow")
        frames.append(suite.finish(img))
    return suite.stack(*frames)


def about_picture(v):
    pal = v["palette"]
    return suite.about((300, 159), pal, v["product"], v["kind"].lower() + " by Vorlakware",
                       v["about_lines"])


def bitmaps(variant):
    """{id: (role, image)} of one modulation plug-in."""
    v = VARIANTS[variant]
    pal = v["palette"]
    return {
        128: ("background", background(v)),
        129: ("fader-handle", suite.handle(HANDLE, pal, keyed=False)),
        130: ("wave-button", wave_button(pal)),
        131: ("host-sync-button", host_sync_button(pal)),
        132: ("about", about_picture(v)),
    }


def preview_controls(variant):
    """The controls at their default values, for preview.py."""
    v = VARIANTS[variant]
    controls = [dict(kind="fader", handle=129, box=RATE, value=0.5, keyed=False, bar=v["bar"]),
                dict(kind="box", rect=(DISPLAY[0], DISPLAY[1], DISPLAY[2] - 1, DISPLAY[3] - 1),
                     fill=(37, 37, 37), text="15.0 Hz", colour=v["display_text"], size=8)]
    for i, at in enumerate(WAVE_BUTTONS):
        controls.append(dict(kind="button", skin=130, at=at, value=1 if i == 0 else 0))
    controls.append(dict(kind="button", skin=131, at=HOST_SYNC[:2], value=0))
    controls.append(dict(kind="fader", handle=129, box=DEPTH, value=1.0, keyed=False, bar=v["bar"]))
    controls.append(dict(kind="fader", handle=129, box=LEVEL, value=0.7, keyed=False, bar=v["bar"]))
    return controls
