#!/usr/bin/env python3
# Writes the test editor's bitmaps: 24-bit BMP files with simple shapes, so that every
# control draws something a golden image can pin. Run from this folder after a change.
import struct

def bmp(name, width, height, pixel):
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += bytes(row - len(line))
        data += line
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(name, 'wb') as f:
        f.write(header + info + data)

# 128: the background, 240 x 160: a blue-grey gradient, a panel and a groove for the fader.
def background(x, y):
    if 56 <= x <= 60 and 24 <= y <= 116:
        return (20, 20, 24)
    if 76 <= x <= 184 and 14 <= y <= 116 and (x in (76, 184) or y in (14, 116)):
        return (200, 200, 210)
    return (40 + x // 8, 50 + y // 6, 90 + (x + y) // 10)

# 129: the toggle, two 24 x 24 frames: off (dark, ringed) above, on (green) below.
def toggle(x, y):
    frame_y = y % 24
    edge = x in (0, 23) or frame_y in (0, 23)
    if edge:
        return (230, 230, 230)
    if y < 24:
        return (60, 60, 60)
    return (40, 200, 80) if 4 <= x <= 19 and 4 <= frame_y <= 19 else (30, 120, 50)

# 130: the fader handle, 16 x 9, white corners as the key colour.
def handle(x, y):
    if (x, y) in ((0, 0), (15, 0), (0, 8), (15, 8)):
        return (255, 255, 255)
    if y == 4:
        return (250, 60, 40)
    return (180, 180, 190) if y in (0, 8) else (120, 120, 130)

# 131: the splash picture, 200 x 120: a framed orange card with stripes.
def splash(x, y):
    if x < 3 or y < 3 or x >= 197 or y >= 117:
        return (250, 250, 250)
    return (240, 140 + (y // 10) % 2 * 40, 30)

bmp('background.bmp', 240, 160, background)
bmp('toggle.bmp', 24, 48, toggle)
bmp('handle.bmp', 16, 9, handle)
bmp('splash.bmp', 200, 120, splash)
