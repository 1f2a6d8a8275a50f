#!/usr/bin/env python3
"""The desktop icons: the four elements on a tile of the title's night sky,
framed like the game's cursor. Drawn once large from the same element
drawings as the sprites, then reduced to every size of the hicolor theme.

Usage: tools/art/make_icons.py [folder]   (default: dist/icons/hicolor)"""

import os
import sys
from PIL import Image, ImageDraw, ImageFilter

import artlib as A
import scenes as SC
import sprites as SP

SIZES = (48, 64, 128, 256)
BIG = 512                                  # the drawing size, reduced to each of SIZES
TILE = (20, 20, BIG - 20, BIG - 20)        # the rounded tile inside the icon
RADIUS = 92
GOLD = (255, 200, 80, 255)
# fire, water / earth, air: the order of the game's element numbers
ELEMENTS = (SP.element_fire, SP.element_water, SP.element_earth, SP.element_air)
CELL = 196                                 # the square each element is fitted into
CENTRES = ((BIG // 2 - 100, BIG // 2 - 98), (BIG // 2 + 100, BIG // 2 - 98),
           (BIG // 2 - 100, BIG // 2 + 102), (BIG // 2 + 100, BIG // 2 + 102))
OUT = os.path.join(A.ROOT, "dist", "icons", "hicolor")


def tile_mask(inset=0):
    x0, y0, x1, y1 = TILE
    return A.shape_mask((BIG, BIG), lambda d: d.rounded_rectangle(
        (x0 + inset, y0 + inset, x1 - inset, y1 - inset), radius=RADIUS - inset, fill=255))


def night_sky():
    """The title scene's sky, with its stars, on the tile."""
    sky = SC.sky(BIG, BIG, [(0.0, (4, 4, 22)), (0.5, (30, 16, 70)), (0.8, (90, 40, 110)), (1.0, (170, 90, 96))])
    SC.stars(sky, 40, 9, (255, 245, 220), (40, 40, BIG - 40, BIG - 40), big=0.3)
    return sky


def elements():
    """The element drawings cut to their outlines, all scaled alike so that the
    largest fits into CELL, as they stand beside each other in the game."""
    imgs = [draw() for draw in ELEMENTS]
    imgs = [img.crop(img.getchannel("A").getbbox()) for img in imgs]
    k = CELL / max(max(img.size) for img in imgs)
    return [img.resize((round(img.width * k), round(img.height * k)), Image.LANCZOS) for img in imgs]


def glow(cx, cy, r):
    m = A.shape_mask((BIG, BIG), lambda d: d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=150))
    return A.masked_fill(m.filter(ImageFilter.GaussianBlur(r / 3)), (255, 220, 160, 140))


def icon():
    """The icon at BIG x BIG, RGBA."""
    img = Image.new("RGBA", (BIG, BIG), (0, 0, 0, 0))
    img.paste(night_sky(), (0, 0), tile_mask())
    for e, (cx, cy) in zip(elements(), CENTRES):
        img.alpha_composite(glow(cx, cy, 86))
        img.alpha_composite(e, (cx - e.width // 2, cy - e.height // 2))
    # the frame: a dark rim with a gold ring inside, as around the cursor
    x0, y0, x1, y1 = TILE
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(TILE, radius=RADIUS, outline=SP.INK, width=18)
    d.rounded_rectangle((x0 + 10, y0 + 10, x1 - 10, y1 - 10), radius=RADIUS - 10, outline=GOLD, width=10)
    return img


def reduce(img, size):
    """Down to size x size with straight alpha kept clean at the edges."""
    return img.convert("RGBa").resize((size, size), Image.LANCZOS).convert("RGBA")


def make_icons(out=OUT):
    big = icon()
    for size in SIZES:
        folder = os.path.join(out, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        reduce(big, size).save(os.path.join(folder, "talvor.png"), optimize=True)


if __name__ == "__main__":
    make_icons(sys.argv[1] if len(sys.argv) > 1 else OUT)
