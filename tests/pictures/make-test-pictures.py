#!/usr/bin/python3
"""Makes the test pictures beside this file: JPEGs as cameras and editors write them.

Each picture is four flat quadrants of known colours, so a test can name the colour it expects at
each quadrant's centre. Every file is read back here through Pillow's own decoder (and its own
handling of EXIF orientation) before it is written, so the colours the tests expect are those of
this file, not of the kiosk's decoder.

    /usr/bin/python3 tests/pictures/make-test-pictures.py

Pillow (Debian's python3-pil) writes the same bytes on every run.
"""

import io
import struct
from pathlib import Path

from PIL import Image, ImageOps

OUT = Path(__file__).resolve().parent

# Upright quadrant colours: top left, top right, bottom left, bottom right.
UPRIGHT_RGB = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0)]

# CMYK quadrants as a print shop means them (0 no ink, 255 full ink).
CMYK = [(255, 0, 0, 0), (0, 255, 255, 0), (0, 0, 0, 191), (0, 128, 255, 64)]

# What turns the upright picture into the stored one, per EXIF orientation: the inverse of what a
# viewer does to show it upright.
STORED_FROM_UPRIGHT = {
    1: None,
    2: Image.Transpose.FLIP_LEFT_RIGHT,
    3: Image.Transpose.ROTATE_180,
    4: Image.Transpose.FLIP_TOP_BOTTOM,
    5: Image.Transpose.TRANSPOSE,
    6: Image.Transpose.ROTATE_90,
    7: Image.Transpose.TRANSVERSE,
    8: Image.Transpose.ROTATE_270,
}


def quadrants(mode, size, colours):
    width, height = size
    image = Image.new(mode, size)
    half_w, half_h = width // 2, height // 2
    boxes = [(0, 0, half_w, half_h), (half_w, 0, width, half_h), (0, half_h, half_w, height),
             (half_w, half_h, width, height)]
    for box, colour in zip(boxes, colours):
        image.paste(colour, box)
    return image


def centres(size):
    width, height = size
    return [(width // 4, height // 4), (width * 3 // 4, height // 4), (width // 4, height * 3 // 4),
            (width * 3 // 4, height * 3 // 4)]


def near(a, b, tolerance=6):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def exif_block(orientation, order, make=None):
    """An EXIF block, "<" little-endian or ">" big-endian, whose first directory holds the
    orientation, after a camera make if one is given, as some cameras write it."""
    entries = 2 if make else 1
    data_offset = 8 + 2 + entries * 12 + 4
    tiff = (b"II" if order == "<" else b"MM") + struct.pack(order + "HI", 42, 8) + struct.pack(order + "H", entries)
    if make:
        tiff += struct.pack(order + "HHII", 0x010F, 2, len(make), data_offset)
    tiff += struct.pack(order + "HHIHH", 0x0112, 3, 1, orientation, 0)
    tiff += struct.pack(order + "I", 0) + (make or b"")
    return b"Exif\0\0" + tiff


def exif_little_endian(orientation):
    return exif_block(orientation, "<")


def exif_big_endian(orientation):
    return exif_block(orientation, ">", b"TESTCAM\0")


def save_oriented(name, upright_size, orientation, exif):
    upright = quadrants("RGB", upright_size, UPRIGHT_RGB)
    turn = STORED_FROM_UPRIGHT[orientation]
    stored = upright.transpose(turn) if turn is not None else upright
    data = io.BytesIO()
    stored.save(data, "JPEG", quality=95, subsampling=0, exif=exif)
    shown = ImageOps.exif_transpose(Image.open(io.BytesIO(data.getvalue())))
    assert shown.size == upright_size, (name, shown.size)
    for point, colour in zip(centres(upright_size), UPRIGHT_RGB):
        assert near(shown.getpixel(point), colour), (name, point, shown.getpixel(point))
    (OUT / name).write_bytes(data.getvalue())


def adobe_segment(data):
    return data.find(b"\xff\xee\x00\x0eAdobe")


def save_cmyk(name, kind):
    """kind: "adobe" (inverted values, Adobe marker), "ycck" (the same as YCCK), "unmarked" (inverted
    values without the marker, which readers take as Adobe's too)."""
    size = (32, 32)
    # Pillow writes CMYK inverted, as Adobe's programs do, and libjpeg adds the Adobe marker.
    ink = CMYK
    if kind == "ycck":
        # The three colour components as YCbCr of (255 - stored C, M, Y), as a YCCK writer stores
        # them; Pillow's inversion on writing is undone first.
        ink = []
        for c, m, y, k in CMYK:
            r, g, b = c, m, y  # 255 minus the inverted value Adobe stores
            luma = 0.299 * r + 0.587 * g + 0.114 * b
            cb = 128 - 0.168736 * r - 0.331264 * g + 0.5 * b
            cr = 128 + 0.5 * r - 0.418688 * g - 0.081312 * b
            ink.append(tuple(255 - max(0, min(255, round(v))) for v in (luma, cb, cr)) + (k,))
    data = io.BytesIO()
    quadrants("CMYK", size, ink).save(data, "JPEG", quality=95)
    data = bytearray(data.getvalue())
    at = adobe_segment(data)
    assert at >= 0, "no Adobe marker written"
    if kind == "ycck":
        data[at + 15] = 2  # the transform byte: YCCK
    elif kind == "unmarked":
        del data[at:at + 16]
    back = Image.open(io.BytesIO(bytes(data)))
    assert back.mode == "CMYK"
    for point, colour in zip(centres(size), CMYK):
        assert near(back.getpixel(point), colour), (name, point, back.getpixel(point))
    (OUT / name).write_bytes(bytes(data))


for orientation in range(1, 9):
    save_oriented("oriented-%d.jpg" % orientation, (32, 48), orientation, exif_little_endian(orientation))
save_oriented("oriented-6-big-endian.jpg", (32, 48), 6, exif_big_endian(6))
# Section photos shot upright with the camera turned: portrait, 300 x 400 as shown.
save_oriented("portrait-photo-6.jpg", (300, 400), 6, exif_little_endian(6))
save_oriented("portrait-photo-8.jpg", (300, 400), 8, exif_little_endian(8))
# A map of 228 x 600 as shown, stored lying on its side.
save_oriented("map-stored-sideways-6.jpg", (228, 600), 6, exif_little_endian(6))
save_cmyk("cmyk-adobe.jpg", "adobe")
save_cmyk("ycck-adobe.jpg", "ycck")
save_cmyk("cmyk-unmarked.jpg", "unmarked")
