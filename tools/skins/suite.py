"""The suite's visual language, shared by every editor's artwork.

Dark chassis with a soft vertical gradient and a bevelled rim, recessed wells (flat
panels) under the controls, bold light labels with a one-pixel shadow, dark fader slots
with tick marks and figures beside them, raised rounded buttons with a lamp, metal
handles, and the maker's round "V" badge. Each plug-in brings its own Palette.

Curved shapes are drawn at SCALE times the size and reduced, so their edges are smooth;
text is rendered anti-aliased by FreeType straight onto the picture.

Pure white (255, 255, 255) is the toolkit's key colour for handles: it is kept out of
every picture by finish(), and handles use it only where the background shows through.
"""

import math
import os
import subprocess
from dataclasses import dataclass

from PIL import Image, ImageDraw, ImageFont

SCALE = 4
KEY_COLOUR = (255, 255, 255)

# ---------------------------------------------------------------------------- colours


@dataclass(frozen=True)
class Palette:
    chassis_top: tuple      # top of the chassis gradient
    chassis_bottom: tuple   # bottom of the chassis gradient
    well: tuple             # flat fill of the recessed panels the controls sit on
    label: tuple            # bold labels
    dim: tuple              # figures, secondary text
    tick: tuple             # scale marks
    accent: tuple           # the plug-in's own colour: lamps, titles, highlights
    accent2: tuple          # a second, quieter colour of the plug-in
    slot: tuple             # inside of fader slots and channels


def mix(a, b, t):
    """a blended towards b by t (0 gives a, 1 gives b)."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def lighten(c, t):
    return mix(c, (250, 250, 250), t)


def darken(c, t):
    return mix(c, (0, 0, 0), t)


# ------------------------------------------------------------------------------ fonts

_FONT_FILES = {
    "bold": "DejaVuSans-Bold.ttf",
    "regular": "DejaVuSans.ttf",
    "narrow": "DejaVuSansCondensed-Bold.ttf",
    "narrow-regular": "DejaVuSansCondensed.ttf",
}
_FONT_FAMILIES = {
    "bold": "DejaVu Sans:bold",
    "regular": "DejaVu Sans",
    "narrow": "DejaVu Sans:condensed:bold",
    "narrow-regular": "DejaVu Sans:condensed",
}
_FONT_DIRS = ("/usr/share/fonts/truetype/dejavu", "/usr/local/share/fonts")
_fonts = {}


def _font_path(kind):
    for folder in _FONT_DIRS:
        path = os.path.join(folder, _FONT_FILES[kind])
        if os.path.exists(path):
            return path
    try:  # elsewhere fontconfig knows where DejaVu lives
        found = subprocess.run(["fc-match", "-f", "%{file}", _FONT_FAMILIES[kind]],
                               capture_output=True, text=True, check=True).stdout
        if found and os.path.exists(found):
            return found
    except (OSError, subprocess.CalledProcessError):
        pass
    raise SystemExit(f"font {_FONT_FILES[kind]} not found: install fonts-dejavu-core")


def font(size, kind="bold"):
    key = (size, kind)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(_font_path(kind), size)
    return _fonts[key]


# ----------------------------------------------------------------------------- shapes


def gradient(size, top, bottom):
    """An image of the given size fading from top to bottom."""
    w, h = size
    img = Image.new("RGB", (1, h))
    for y in range(h):
        img.putpixel((0, y), mix(top, bottom, y / max(1, h - 1)))
    return img.resize((w, h))


def _mask(size, draw):
    """A smooth mask: draw(ImageDraw, scale) paints on a SCALE-times canvas."""
    w, h = size
    big = Image.new("L", (w * SCALE, h * SCALE), 0)
    draw(ImageDraw.Draw(big), SCALE)
    return big.resize((w, h), Image.BOX)


def rounded_mask(size, radius):
    w, h = size
    return _mask(size, lambda d, s: d.rounded_rectangle(
        (0, 0, w * s - 1, h * s - 1), radius=radius * s, fill=255))


def fill_rounded(img, box, radius, fill):
    """Fills box (left, top, right, bottom; right and bottom exclusive) with rounded
    corners; fill is a colour or an image of the box's size."""
    l, t, r, b = box
    mask = rounded_mask((r - l, b - t), radius)
    if isinstance(fill, tuple):
        img.paste(fill, (l, t, r, b), mask)
    else:
        img.paste(fill, (l, t), mask)


def fill_ellipse(img, box, fill):
    l, t, r, b = box
    mask = _mask((r - l, b - t), lambda d, s: d.ellipse(
        (0, 0, (r - l) * s - 1, (b - t) * s - 1), fill=255))
    if isinstance(fill, tuple):
        img.paste(fill, (l, t, r, b), mask)
    else:
        img.paste(fill, (l, t), mask)


def stroke_polyline(img, origin, size, points, width, colour):
    """A smooth polyline inside the area at origin of size; points relative to it."""
    mask = _mask(size, lambda d, s: d.line([(x * s, y * s) for x, y in points],
                                           fill=255, width=max(1, int(width * s)),
                                           joint="curve"))
    img.paste(colour, (origin[0], origin[1], origin[0] + size[0], origin[1] + size[1]), mask)


def finish(img):
    """Keeps the key colour out of a picture: pure white becomes 254 grey."""
    img = img.convert("RGB")
    r, g, b = img.split()
    white = Image.eval(r, lambda v: 255 if v == 255 else 0)
    white = Image.composite(white, Image.new("L", img.size, 0),
                            Image.eval(g, lambda v: 255 if v == 255 else 0))
    white = Image.composite(white, Image.new("L", img.size, 0),
                            Image.eval(b, lambda v: 255 if v == 255 else 0))
    img.paste((254, 254, 254), (0, 0), white)
    return img


# ----------------------------------------------------------------------- panel pieces


def chassis(size, pal):
    """The editor's body: a vertical gradient, fine horizontal brushing and a rim."""
    w, h = size
    img = gradient(size, pal.chassis_top, pal.chassis_bottom)
    d = ImageDraw.Draw(img)
    for y in range(0, h, 2):  # faint brushed lines, the same on every column
        c = img.getpixel((0, y))
        d.line((0, y, w - 1, y), fill=lighten(c, 0.025 if (y // 2) % 3 else 0.045))
    d.line((0, 0, w - 1, 0), fill=lighten(pal.chassis_top, 0.22))
    d.line((0, 0, 0, h - 1), fill=lighten(pal.chassis_top, 0.12))
    d.line((0, h - 1, w - 1, h - 1), fill=darken(pal.chassis_bottom, 0.55))
    d.line((w - 1, 0, w - 1, h - 1), fill=darken(pal.chassis_bottom, 0.45))
    return img


def well(img, box, pal, radius=5):
    """A recessed panel: a dark lip above, a light lip below, a flat floor."""
    l, t, r, b = box
    below = img.getpixel((l + radius + 1, min(b, img.size[1] - 1)))
    fill_rounded(img, (l - 1, t - 1, r + 1, b + 1), radius + 1, lighten(below, 0.16))
    fill_rounded(img, (l - 1, t - 1, r + 1, b), radius + 1, darken(pal.well, 0.5))
    fill_rounded(img, (l, t, r, b), radius, pal.well)
    d = ImageDraw.Draw(img)  # a soft shadow under the top lip
    d.line((l + radius, t, r - radius - 1, t), fill=darken(pal.well, 0.3))
    d.line((l + radius - 1, t + 1, r - radius, t + 1), fill=darken(pal.well, 0.12))


def text(img, xy, s, size, colour, anchor="mm", kind="bold", shadow=True):
    """Anti-aliased text with a one-pixel shadow below it, for a stamped look."""
    d = ImageDraw.Draw(img)
    f = font(size, kind)
    if shadow:
        x, y = xy
        under = img.getpixel((int(min(max(x, 0), img.size[0] - 1)),
                              int(min(max(y, 0), img.size[1] - 1))))
        d.text((x, y + 1), s, font=f, fill=darken(under, 0.55), anchor=anchor)
    d.text(xy, s, font=f, fill=colour, anchor=anchor)


def label(img, xy, s, pal, size=9, anchor="mm"):
    text(img, xy, s, size, pal.label, anchor=anchor)


def text_width(s, size, kind="bold"):
    return font(size, kind).getlength(s)


def fader_channel(img, box, pal):
    """A channel exactly the size of a fader whose toolkit paints a coloured bar below
    its handle: dark floor, inner shadow, a centre line and a light lower lip."""
    l, t, r, b = box
    d = ImageDraw.Draw(img)
    d.rectangle((l - 1, t - 1, r, b), fill=darken(pal.well, 0.55))
    d.line((l - 1, b + 1, r, b + 1), fill=lighten(pal.well, 0.14))
    d.rectangle((l, t, r - 1, b - 1), fill=pal.slot)
    d.line((l, t, r - 1, t), fill=darken(pal.slot, 0.5))
    d.line((l, t, l, b - 1), fill=darken(pal.slot, 0.35))
    cx = (l + r - 1) // 2
    d.line((cx, t + 3, cx, b - 4), fill=lighten(pal.slot, 0.08))
    d.line((cx + 1, t + 3, cx + 1, b - 4), fill=darken(pal.slot, 0.4))


def fader_slot(img, centre_x, top, bottom, pal, width=6):
    """A narrow slot for a free-standing handle, from top to bottom (exclusive)."""
    l = int(round(centre_x - width / 2))
    fill_rounded(img, (l - 1, top - 1, l + width + 1, bottom + 2), 3,
                 lighten(pal.well, 0.16))
    fill_rounded(img, (l - 1, top - 1, l + width + 1, bottom + 1), 3,
                 darken(pal.well, 0.6))
    fill_rounded(img, (l, top, l + width, bottom), 2, pal.slot)
    d = ImageDraw.Draw(img)
    d.line((l + 1, top + 1, l + width - 2, top + 1), fill=darken(pal.slot, 0.6))


def handle_centre(top, travel, handle_height, value):
    """The y of a handle's centre at value, for a fader with value 0 at the bottom whose
    handle top runs from top (value 1) to top + travel (value 0)."""
    return top + (1.0 - value) * travel + handle_height / 2.0


def scale(img, pal, ys, tick_spans, figures=(), figure_x=None, figure_anchor="lm",
          size=7, major=()):
    """Tick marks at each y; tick_spans lists (x at the fader, x away from it). Ticks
    whose y is in major are long and bright, the others half as long and dimmer.
    figures lists (y, text), drawn at figure_x with the given anchor."""
    d = ImageDraw.Draw(img)
    for y in ys:
        yy = int(round(y - 0.5))
        strong = any(abs(y - m) < 0.01 for m in major)
        colour = pal.tick if strong else mix(pal.tick, pal.well, 0.45)
        for near, far in tick_spans:
            if not strong:
                far = near + (far - near) // 2
            d.line((near, yy, far, yy), fill=colour)
    for y, s in figures:
        text(img, (figure_x, y), s, size, pal.dim, anchor=figure_anchor, kind="narrow",
             shadow=False)


# ------------------------------------------------------------------ buttons and lamps


def lamp(img, centre, radius, pal, lit, colour=None):
    """A round lamp: a dark lens when off, the accent colour with a glow when lit."""
    cx, cy = centre
    on = colour or pal.accent
    r = radius
    base = img.getpixel((int(cx), int(cy)))
    if lit:
        glow = int(math.ceil(r * 2.2))
        halo = Image.new("RGB", (2 * glow, 2 * glow), base)
        for i in range(glow, 0, -1):
            t = (1 - i / glow) ** 2 * 0.6
            fill_ellipse(halo, (glow - i, glow - i, glow + i, glow + i), mix(base, on, t))
        img.paste(halo, (int(cx - glow), int(cy - glow)),
                  _mask((2 * glow, 2 * glow), lambda d, s: d.ellipse(
                      (0, 0, 2 * glow * s - 1, 2 * glow * s - 1), fill=255)))
    box = (int(round(cx - r - 1)), int(round(cy - r - 1)), int(round(cx + r + 1)),
           int(round(cy + r + 1)))
    fill_ellipse(img, box, darken(base, 0.6))
    inner = (box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1)
    if lit:
        fill_ellipse(img, inner, gradient((inner[2] - inner[0], inner[3] - inner[1]),
                                          lighten(on, 0.55), on))
        hl = max(1, int(r * 0.45))
        fill_ellipse(img, (inner[0] + hl // 2 + 1, inner[1] + 1,
                           inner[0] + hl // 2 + 1 + hl, inner[1] + 1 + hl),
                     lighten(on, 0.8))
    else:
        lens = mix(darken(on, 0.72), base, 0.3)
        fill_ellipse(img, inner, gradient((inner[2] - inner[0], inner[3] - inner[1]),
                                          darken(lens, 0.2), lighten(lens, 0.12)))


def raised_face(size, ground, face, radius=3, pressed=False):
    """A raised rounded button face on ground colour: dark edge, light top lip,
    gradient face. Pressed faces sit lower and darker."""
    w, h = size
    img = Image.new("RGB", size, ground)
    fill_rounded(img, (0, 0, w, h), radius + 1, darken(ground, 0.6))
    top = lighten(face, 0.18) if not pressed else darken(face, 0.12)
    bottom = darken(face, 0.18) if not pressed else face
    fill_rounded(img, (1, 1, w - 1, h - 1), radius, lighten(face, 0.32)
                 if not pressed else darken(face, 0.25))
    fill_rounded(img, (1, 2, w - 1, h - 1), radius, gradient((w - 2, h - 3), top, bottom))
    return img


def stack(upper, lower):
    """A two-frame skin: upper frame for value 0, lower for value 1."""
    w, h = upper.size
    img = Image.new("RGB", (w, 2 * h))
    img.paste(upper, (0, 0))
    img.paste(lower, (0, h))
    return img


def handle(size, pal, keyed, ground=None, grip=None):
    """A fader handle: a brushed-metal cap with a dark grip line in the middle. Keyed
    handles have rounded corners whose outside is the key colour; opaque handles fill
    their rectangle."""
    w, h = size
    grip = grip or darken(pal.accent, 0.1)
    body = gradient((w, h), (236, 236, 232), (150, 152, 156))
    d = ImageDraw.Draw(body)
    mid = h // 2
    d.line((2, mid - 1, w - 3, mid - 1), fill=(112, 114, 118))
    d.line((2, mid, w - 3, mid), fill=grip)
    d.line((2, mid + 1, w - 3, mid + 1), fill=(224, 224, 220))
    if h >= 13:  # room for two more grooves
        for dy in (-4, 4):
            d.line((4, mid + dy, w - 5, mid + dy), fill=(126, 128, 132))
            d.line((4, mid + dy + 1, w - 5, mid + dy + 1), fill=(214, 214, 210))
    if not keyed:
        img = Image.new("RGB", size, (40, 40, 42))
        img.paste(body.crop((1, 1, w - 1, h - 1)), (1, 1))
        ImageDraw.Draw(img).line((1, 1, w - 2, 1), fill=(244, 244, 240))
        return finish(img)
    ground = ground or pal.well
    radius = min(w, h) * 0.32
    outline = Image.new("RGB", size, ground)
    fill_rounded(outline, (0, 0, w, h), radius, (36, 36, 38))
    fill_rounded(outline, (1, 1, w - 1, h - 1), radius - 1, body.crop((1, 1, w - 1, h - 1)))
    ImageDraw.Draw(outline).line((int(radius), 1, w - int(radius) - 1, 1),
                                 fill=(246, 246, 242))
    outline = finish(outline)
    # Pixels mostly outside the rounded shape become the key colour.
    coverage = rounded_mask(size, radius)
    keyed_img = outline.copy()
    keyed_img.paste(KEY_COLOUR, (0, 0, w, h),
                    Image.eval(coverage, lambda v: 255 if v < 110 else 0))
    return keyed_img


# -------------------------------------------------------------------------- the badge


def badge(img, box, pal):
    """The maker's round badge, a "V" in a ring, marking the about hot spot."""
    l, t, r, b = box
    w, h = r - l, b - t
    base = img.getpixel((l + w // 2, max(0, t - 1)))
    fill_ellipse(img, (l, t + 1, r, b + 1), darken(base, 0.6))
    fill_ellipse(img, (l, t, r, b), gradient((w, h), lighten(pal.accent, 0.25),
                                             darken(pal.accent, 0.35)))
    ring = max(2, w // 11)
    inner = (l + ring, t + ring, r - ring, b - ring)
    fill_ellipse(img, inner, gradient((inner[2] - inner[0], inner[3] - inner[1]),
                                      darken(pal.well, 0.2), lighten(pal.well, 0.1)))
    iw = inner[2] - inner[0]
    cx, cy = (l + r) / 2, (t + b) / 2
    s = iw * 0.30
    pts = [(cx - s - inner[0], cy - s * 0.75 - inner[1]),
           (cx - inner[0], cy + s * 0.85 - inner[1]),
           (cx + s - inner[0], cy - s * 0.75 - inner[1])]
    stroke_polyline(img, (inner[0], inner[1]), (iw, inner[3] - inner[1]), pts,
                    max(2.0, iw * 0.13), lighten(pal.accent, 0.45))


# ------------------------------------------------------------------- about pictures


def about(size, pal, product, subtitle, lines, picture=None):
    """An about picture: the product name large, the maker and version, a line or two
    on what the plug-in does, and a hint that a click closes it."""
    w, h = size
    img = chassis(size, pal)
    inset = 6
    well(img, (inset, inset, w - inset, h - inset), pal, radius=8)
    d = ImageDraw.Draw(img)
    # a band of the plug-in's colour along the top of the well
    band = gradient((w - 2 * inset - 16, 3), lighten(pal.accent, 0.1), pal.accent)
    img.paste(band, (inset + 8, inset + 8))
    large = w >= 500  # the full-window plate of the wide editor
    big = 44 if large else (30 if h >= 200 else 24)
    body = 14 if large else 10
    small = 13 if large else 10
    top = inset + 16
    badge_size = big + 14
    badge(img, (inset + 14, top, inset + 14 + badge_size, top + badge_size), pal)
    x = inset + 24 + badge_size
    text(img, (x, top + 1), product, big, lighten(pal.accent, 0.35), anchor="lt")
    pw = text_width(product, big)
    text(img, (x + pw + 8, top + big - 4), "version 1.0", small, pal.dim, anchor="ls",
         kind="regular")
    text(img, (x + 1, top + big + 8), subtitle, small, pal.label, anchor="lt")
    y = top + badge_size + 14
    if picture:
        y = picture(img, y)
    for s in lines:
        text(img, (inset + 16, y), s, body, pal.label, anchor="lt", kind="regular")
        y += body + 5
    d.line((inset + 14, h - inset - 22, w - inset - 14, h - inset - 22),
           fill=mix(pal.well, pal.dim, 0.35))
    text(img, (inset + 16, h - inset - 12), "Vorlakware", 11, lighten(pal.accent, 0.3),
         anchor="lm")
    text(img, (w - inset - 16, h - inset - 12), "click to close", 9, pal.dim,
         anchor="rm", kind="regular", shadow=False)
    return finish(img)
