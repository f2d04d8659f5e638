#!/usr/bin/python3
"""Remakes the picture fuzzer's seeds: tiny JPEGs of the kinds the kiosk meets, and one it refuses."""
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
# Decoding to RGB from CMYK is refused: the failing path starts from a real file.
gradient(16, 8).convert("CMYK").save(out / "cmyk-16x8.jpg", quality=50)
