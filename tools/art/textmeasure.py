"""How sharp the text of a screenshot is: the share of mid-tone pixels among
the ink pixels of the text, found against the screen's own background picture
reduced the way the game reduces it.

A display pixel is touched by text when it differs from the background there.
Its ink level t runs from the font's outline (0) to its fill (1), by
luminance; t above 1/3 makes it an ink pixel, and an ink pixel with t below
2/3 is a mid-tone: neither letter nor outline, a smear."""

import os
from PIL import Image
import artlib as A
import reduce as R

TOUCH = 16          # a channel differs by more than this: text was drawn there
_backgrounds = {}


def luma(c):
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]


def font_levels(font_path=None):
    """Outline and fill luminance of the font sheet (10th and 90th percentile)."""
    font = Image.open(font_path or os.path.join(A.GRAPHICS, "font.png")).convert("RGBA")
    ls = sorted(luma(p) for p in font.getdata() if p[3] >= 128)
    return ls[len(ls) // 10], ls[len(ls) * 9 // 10]


def background(name):
    """A picture of data/graphics reduced alone to the display."""
    if name not in _backgrounds:
        canvas = Image.new("RGB", (800, 600), (0, 0, 0))
        canvas.paste(Image.open(os.path.join(A.GRAPHICS, name + ".png")).convert("RGB"), (0, 0))
        _backgrounds[name] = R.reduce_canvas(canvas)
    return _backgrounds[name]


def median(shots):
    """Per-pixel median of several shots of one screen: moving sparks drop out."""
    if len(shots) == 1:
        return shots[0]
    data = [s.load() for s in shots]
    out = Image.new("RGB", shots[0].size)
    od = out.load()
    for y in range(out.height):
        for x in range(out.width):
            od[x, y] = tuple(sorted(d[x, y][k] for d in data)[len(data) // 2] for k in range(3))
    return out


def count(shot, back, boxes, levels):
    """(ink pixels, mid-tone pixels) of the text inside the display boxes."""
    lo, hi = levels
    s, b = shot.convert("RGB").load(), background(back).load()
    ink = mid = 0
    for x1, y1, x2, y2 in boxes:
        for y in range(max(0, y1), min(240, y2)):
            for x in range(max(0, x1), min(320, x2)):
                p, q = s[x, y], b[x, y]
                if max(abs(p[k] - q[k]) for k in range(3)) <= TOUCH:
                    continue
                t = (luma(p) - lo) / (hi - lo)
                if t > 1 / 3:
                    ink += 1
                    if t < 2 / 3:
                        mid += 1
    return ink, mid


canvas_box = R.canvas_box
