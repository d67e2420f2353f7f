"""Artwork of the KZM step-delay editor: a one-octave keyboard whose keys carry lamps,
sixteen step pads, two faders, four option boxes and the round logo."""

from PIL import Image, ImageDraw

import suite
from suite import Palette, darken, lighten, mix

SIZE = (600, 250)
PAL = Palette(chassis_top=(64, 66, 70), chassis_bottom=(40, 42, 46), well=(29, 31, 34),
              label=(230, 228, 222), dim=(160, 162, 164), tick=(184, 184, 184),
              accent=(240, 166, 52), accent2=(120, 124, 130), slot=(14, 15, 17))

HANDLE = (24, 13)
FEEDBACK = (497, 26, 521, 99)
LEVEL = (550, 26, 574, 99)
# Marker rectangles' top-left corners; markers are 15 x 22.
WHITE_KEYS = [("C", 308), ("D", 330), ("E", 354), ("F", 376), ("G", 399), ("A", 422),
              ("B", 445)]
BLACK_KEYS = [("C#", 319), ("D#", 342), ("F#", 388), ("G#", 412), ("A#", 434)]
WHITE_TOP, BLACK_TOP, MARKER = 67, 42, (15, 22)
KEYBOARD = (304, 28, 464, 96)          # outline of the keyboard picture
WHITE_EDGES = [304, 326, 349, 372, 395, 418, 441, 464]
BLACK_BOTTOM = 66
STEP_X0, STEP_DX, STEP_TOP, STEP = 4, 37, 112, 36
OPTIONS = [((6, 186), "RANDOM PATTERN", "new steps at every bar start"),
           ((6, 217), "RANDOM KEYS", "new keys at every bar start"),
           ((311, 186), "MIDI TOGGLES KEYS", "each note switches its key on or off"),
           ((311, 217), "MIDI PLAYS", "notes choose the keys and open the steps")]
CHECK = 26
LOGO = (6, 49, 60, 103)

WHITE_TOP_COLOUR, WHITE_BOTTOM_COLOUR = (226, 224, 218), (250, 249, 244)
BLACK_TOP_COLOUR, BLACK_BOTTOM_COLOUR = (22, 22, 24), (62, 62, 66)


def centre_y(box, value):
    return suite.handle_centre(box[1], box[3] - HANDLE[1] - box[1], HANDLE[1], value)


def keyboard(img):
    d = ImageDraw.Draw(img)
    l, t, r, b = KEYBOARD
    d.rectangle((l - 2, t - 2, r + 1, b + 2), fill=darken(PAL.well, 0.6))
    d.line((l - 2, b + 3, r + 1, b + 3), fill=lighten(PAL.well, 0.15))
    d.rectangle((l - 1, t - 1, r, b + 1), fill=(16, 16, 18))
    white = suite.gradient((1, b - t - 4), WHITE_TOP_COLOUR, WHITE_BOTTOM_COLOUR)
    for x0, x1 in zip(WHITE_EDGES, WHITE_EDGES[1:]):
        body = white.resize((x1 - x0 - 1, b - t - 4))
        img.paste(body, (x0, t))
        d.line((x0, b - 4, x1 - 2, b - 4), fill=(206, 204, 198))   # the key's front lip
        d.rectangle((x0, b - 3, x1 - 2, b - 1), fill=(176, 174, 168))
        d.line((x0, b, x1 - 2, b), fill=(120, 118, 114))
    d.line((l, t, r - 1, t), fill=(96, 96, 96))   # shadow of the rail over the keys
    d.line((l, t + 1, r - 1, t + 1), fill=(170, 168, 164))
    for name, mx in BLACK_KEYS:
        x0, x1 = mx - 1, mx + MARKER[0] + 1
        d.rectangle((x0 + 1, t, x1 + 1, BLACK_BOTTOM), fill=(120, 118, 114))  # shadow
        d.rectangle((x0, t, x1 - 1, BLACK_BOTTOM), fill=(10, 10, 12))
        body = suite.gradient((x1 - x0 - 2, BLACK_BOTTOM - t - 1), BLACK_TOP_COLOUR,
                              BLACK_BOTTOM_COLOUR)
        img.paste(body, (x0 + 1, t))
        d.line((x0 + 1, BLACK_BOTTOM - 1, x1 - 2, BLACK_BOTTOM - 1), fill=(90, 90, 96))
    # key names: sharps above, naturals below
    for name, mx in BLACK_KEYS:
        suite.text(img, (mx + MARKER[0] / 2, t - 9), name, 8, PAL.dim, kind="narrow")
    for name, mx in WHITE_KEYS:
        suite.text(img, (mx + MARKER[0] / 2, b + 9), name, 8, PAL.label, kind="narrow")


def background():
    img = suite.chassis(SIZE, PAL)
    d = ImageDraw.Draw(img)

    # Brand: name, kind and maker beside the round logo (the about hot spot).
    suite.text(img, (8, 36), "KZM", 30, lighten(PAL.accent, 0.2), anchor="ls")
    suite.text(img, (8 + suite.text_width("KZM", 30) + 8, 35), "STEP DELAY", 10, PAL.label,
               anchor="ls")
    d.line((8, 42, 230, 42), fill=mix(PAL.chassis_top, PAL.accent, 0.4))
    l, t, r, b = LOGO
    suite.badge(img, (l, t, r, b), PAL)
    suite.text(img, (r + 12, t + 16), "Vorlakware", 11, PAL.accent, anchor="lm")
    suite.text(img, (r + 12, t + 31), "a tuned delay that follows a", 9, PAL.dim,
               anchor="lm", kind="regular", shadow=False)
    suite.text(img, (r + 12, t + 43), "sixteen-step pattern", 9, PAL.dim, anchor="lm",
               kind="regular", shadow=False)

    # Keyboard.
    suite.well(img, (240, 6, 476, 108), PAL)
    suite.label(img, (250, 52), "KEYS", PAL, size=10, anchor="lm")
    suite.text(img, (250, 66), "pitches of", 7, PAL.dim, anchor="lm",
               kind="narrow-regular", shadow=False)
    suite.text(img, (250, 75), "the delay", 7, PAL.dim, anchor="lm",
               kind="narrow-regular", shadow=False)
    keyboard(img)

    # Faders.
    suite.well(img, (482, 6, 596, 108), PAL)
    for box, name in ((FEEDBACK, "FEEDBACK"), (LEVEL, "LEVEL")):
        cx = (box[0] + box[2]) / 2
        suite.text(img, (cx, 15), name, 9, PAL.label, kind="narrow")
        suite.fader_slot(img, cx, box[1] + 3, box[3] - 3, PAL)
    marks = [i / 4 for i in range(5)]
    suite.scale(img, PAL, [centre_y(FEEDBACK, v) for v in marks],
                [(FEEDBACK[0] - 2, FEEDBACK[0] - 7)],
                major=[centre_y(FEEDBACK, v) for v in (0, 0.5, 1)],
                figures=[(centre_y(FEEDBACK, v), s) for v, s in
                         ((1, "1"), (0.5, "0.5"), (0, "0"))],
                figure_x=(FEEDBACK[2] + LEVEL[0]) / 2, figure_anchor="mm")
    level_marks = [1.0, 0.5, 0.25, 0.0]
    suite.scale(img, PAL, [centre_y(LEVEL, v) for v in level_marks],
                [(LEVEL[2] + 1, LEVEL[2] + 5)],
                major=[centre_y(LEVEL, v) for v in (1, 0.5, 0.25, 0)],
                figures=[(centre_y(LEVEL, v), s) for v, s in
                         ((1, "0"), (0.5, "-6"), (0.25, "-12"), (0, "-\u221e"))],
                figure_x=LEVEL[2] + 9, figure_anchor="lm")
    suite.text(img, (LEVEL[2] + 8, 103), "dB", 7, PAL.dim, anchor="lm", kind="narrow",
               shadow=False)

    # Step row with numbers, the first step of each beat marked.
    suite.well(img, (2, 109, 598, 165), PAL, radius=6)
    for j in range(16):
        cx = STEP_X0 + STEP_DX * j + STEP / 2
        beat = j % 4 == 0
        suite.text(img, (cx, 157), str(j + 1), 9 if beat else 8,
                   PAL.accent if beat else PAL.dim, kind="bold" if beat else "narrow",
                   shadow=beat)
        if j % 4 == 3 and j < 15:  # a divider between beats
            x = STEP_X0 + STEP_DX * j + STEP + 0
            d.line((x, 153, x, 161), fill=mix(PAL.well, PAL.dim, 0.35))

    # Options.
    suite.well(img, (2, 170, 300, 248), PAL)
    suite.well(img, (305, 170, 598, 248), PAL)
    suite.text(img, (OPTIONS[0][0][0] + 2, 178), "AT EVERY BAR START", 7, PAL.accent,
               anchor="lm", kind="narrow")
    suite.text(img, (OPTIONS[2][0][0] + 2, 178), "MIDI NOTES IN", 7, PAL.accent,
               anchor="lm", kind="narrow")
    for (x, y), name, hint in OPTIONS:
        suite.label(img, (x + CHECK + 7, y + 8), name, PAL, size=9, anchor="lm")
        suite.text(img, (x + CHECK + 7, y + 19), hint, 8, PAL.dim, anchor="lm",
                   kind="regular", shadow=False)
    return suite.finish(img)


def key_marker(bg, left, top):
    """A key marker: the key as drawn (off), the key with a lamp (on)."""
    off = bg.crop((left, top, left + MARKER[0], top + MARKER[1]))
    on = off.copy()
    suite.lamp(on, (MARKER[0] / 2, MARKER[1] / 2 + 1), 4.2, PAL, True)
    return suite.stack(suite.finish(off), suite.finish(on))


def step_pad(lit):
    """A 36 x 36 pad: deep red when the step is off, bright green when it is on."""
    face = (70, 186, 92) if lit else (150, 40, 34)
    img = suite.raised_face((STEP, STEP), PAL.well, face, radius=5)
    d = ImageDraw.Draw(img)
    # a lens in the middle of the pad
    lens = lighten(face, 0.5) if lit else darken(face, 0.25)
    suite.fill_ellipse(img, (12, 12, 24, 24), darken(face, 0.45))
    suite.fill_ellipse(img, (13, 13, 23, 23), suite.gradient((10, 10), lens,
                                                              lighten(face, 0.15) if lit
                                                              else darken(face, 0.1)))
    if lit:
        suite.fill_ellipse(img, (15, 14, 19, 18), lighten(face, 0.8))
    del d
    return suite.finish(img)


def check_box(ticked):
    img = Image.new("RGB", (CHECK, CHECK), PAL.well)
    suite.fill_rounded(img, (0, 0, CHECK, CHECK), 4, lighten(PAL.well, 0.14))
    suite.fill_rounded(img, (0, 0, CHECK, CHECK - 1), 4, darken(PAL.well, 0.6))
    suite.fill_rounded(img, (2, 2, CHECK - 2, CHECK - 2), 3,
                       suite.gradient((CHECK - 4, CHECK - 4), (10, 10, 12), (34, 35, 38)))
    if ticked:
        pts = [(6.5, 13.5), (11, 18.5), (19.5, 7.5)]
        suite.stroke_polyline(img, (0, 1), (CHECK, CHECK), pts, 3.4, darken(PAL.accent, 0.6))
        suite.stroke_polyline(img, (0, 0), (CHECK, CHECK), pts, 3.0, PAL.accent)
    return suite.finish(img)


def about_picture():
    def steps(img, y):
        pitch = (img.size[0] - 44) // 16
        for j in range(16):
            x = 22 + j * pitch
            lit = j % 4 == 0
            suite.fill_rounded(img, (x, y, x + pitch - 6, y + 22), 4,
                               (70, 186, 92) if lit else (120, 34, 30))
        return y + 36
    return suite.about(SIZE, PAL, "KZM", "step delay by Vorlakware",
                       ["A delay one note long, tuned to keys you choose and switched on",
                        "and off by a sixteen-step pattern; MIDI can pick the keys too."],
                       picture=steps)


def bitmaps():
    bg = background()
    return {
        128: ("background", bg),
        129: ("fader-handle", suite.handle(HANDLE, PAL, keyed=True)),
        130: ("white-key", key_marker(bg, WHITE_KEYS[0][1], WHITE_TOP)),
        131: ("black-key", key_marker(bg, BLACK_KEYS[0][1], BLACK_TOP)),
        132: ("step-button", suite.stack(step_pad(False), step_pad(True))),
        133: ("check-box", suite.stack(check_box(False), check_box(True))),
        134: ("about", about_picture()),
    }


def preview_controls():
    keys_on = {"C", "D#", "G"}
    controls = [dict(kind="fader", handle=129, box=FEEDBACK, value=1.0, keyed=True),
                dict(kind="fader", handle=129, box=LEVEL, value=0.5, keyed=True)]
    for name, x in WHITE_KEYS:
        controls.append(dict(kind="button", skin=130, at=(x, WHITE_TOP),
                             value=name in keys_on))
    for name, x in BLACK_KEYS:
        controls.append(dict(kind="button", skin=131, at=(x, BLACK_TOP),
                             value=name in keys_on))
    for j in range(16):
        controls.append(dict(kind="button", skin=132, at=(STEP_X0 + STEP_DX * j, STEP_TOP),
                             value=j % 4 == 0))
    for i, ((x, y), _, _) in enumerate(OPTIONS):
        controls.append(dict(kind="button", skin=133, at=(x, y), value=i == 1))
    return controls
