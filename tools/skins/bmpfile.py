"""Plain Windows bitmap files: 24 bits per pixel, uncompressed, BITMAPINFOHEADER.

Written by hand rather than through Pillow so that the layout is fixed: a 14-byte file
header, a 40-byte info header, bottom-up rows of blue, green, red padded to 4 bytes.
"""

import struct

FILE_HEADER_SIZE = 14
INFO_HEADER_SIZE = 40
PIXELS_PER_METRE = 2835  # 72 dots per inch


def encode_bmp(image):
    """The bytes of a 24-bit bottom-up BMP of an RGB Pillow image."""
    rgb = image.convert("RGB")
    width, height = rgb.size
    row_size = (width * 3 + 3) & ~3
    padding = b"\0" * (row_size - width * 3)
    raw = rgb.tobytes()  # top-down rows of red, green, blue
    rows = []
    for y in range(height - 1, -1, -1):
        line = raw[y * width * 3:(y + 1) * width * 3]
        bgr = bytearray(line)
        bgr[0::3], bgr[2::3] = line[2::3], line[0::3]
        rows.append(bytes(bgr) + padding)
    pixels = b"".join(rows)
    offset = FILE_HEADER_SIZE + INFO_HEADER_SIZE
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", INFO_HEADER_SIZE, width, height, 1, 24, 0,
                              len(pixels), PIXELS_PER_METRE, PIXELS_PER_METRE, 0, 0)
    return file_header + info_header + pixels


def write_bmp(image, path):
    with open(path, "wb") as out:
        out.write(encode_bmp(image))


def read_bmp_header(path):
    """(width, height, bits per pixel, compression, info header size) of a BMP file."""
    with open(path, "rb") as f:
        data = f.read(FILE_HEADER_SIZE + INFO_HEADER_SIZE)
    magic, _size, _r1, _r2, _offset = struct.unpack("<2sIHHI", data[:FILE_HEADER_SIZE])
    if magic != b"BM":
        raise ValueError(f"{path}: not a BMP file")
    header_size, width, height, _planes, bits, compression = struct.unpack(
        "<IiiHHI", data[FILE_HEADER_SIZE:FILE_HEADER_SIZE + 20])
    return width, height, bits, compression, header_size
