#!/usr/bin/python3
"""Remakes the picture fuzzer's seeds: tiny JPEGs of the kinds the kiosk meets, and one it refuses."""
import io
import struct
from pathlib import Path

from PIL import Image

out = Path(__file__).resolve().parent / "corpus" / "picture"


def gradient(width, height):
    image = Image.new("RGB", (width, height))
    image.putdata([(x * 255 // width, y * 255 // height, (x ^ y) * 16 % 256)
                   for y in range(height) for x in range(width)])
    return image


out.mkdir(parents=True, exist_ok=True)
gradient(16, 16).save(out / "baseline-16x16.jpg", quality=75, subsampling=2)
gradient(16, 16).save(out / "progressive-16x16.jpg", quality=90, subsampling=0, progressive=True)
gradient(8, 24).convert("L").save(out / "grey-8x24.jpg", quality=60, optimize=True)
# CMYK as editors write it (inverted, with the Adobe segment), and the same as YCCK.
gradient(16, 8).convert("CMYK").save(out / "cmyk-16x8.jpg", quality=50)
cmyk = io.BytesIO()
gradient(8, 16).convert("CMYK").save(cmyk, "JPEG", quality=50)
ycck = bytearray(cmyk.getvalue())
adobe = ycck.find(b"\xff\xee\x00\x0eAdobe")
ycck[adobe + 15] = 2  # the transform byte; a reader now takes the components as YCCK
(out / "ycck-8x16.jpg").write_bytes(bytes(ycck))


def exif(orientation, order):
    """An EXIF segment's payload whose one directory entry is the orientation."""
    mark = b"II" if order == "<" else b"MM"
    tiff = mark + struct.pack(order + "HIH", 42, 8, 1) + struct.pack(order + "HHIHHI", 0x0112, 3, 1, orientation, 0, 0)
    return b"Exif\0\0" + tiff


# Turned by the camera: a viewer shows them upright, 8 x 16.
gradient(16, 8).save(out / "exif-6-16x8.jpg", quality=60, exif=exif(6, "<"))
gradient(16, 8).save(out / "exif-8-big-endian-16x8.jpg", quality=60, exif=exif(8, ">"))
