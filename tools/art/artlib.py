"""Shared helpers of the picture generators: supersampled drawing, colour-keyed
paletted output, and text drawn with the game's own font sheet."""

import math
import os
import struct
import zlib
from PIL import Image, ImageDraw, ImageFilter

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GRAPHICS = os.path.join(ROOT, "data", "graphics")
TEXT = os.path.join(ROOT, "data", "text")

# The transparent colour of every sprite; SDL compares it in RGB565.
KEY = (255, 0, 255)
SS = 4  # supersampling factor for smooth edges


def rgb565(c):
    return (c[0] >> 3, c[1] >> 2, c[2] >> 3)


def widen565(c):
    """The colour the display shows for c, back in 8 bits a channel."""
    r, g, b = rgb565(c)
    return (r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2)


def layer(w, h, fill=(0, 0, 0, 0)):
    """A supersampled RGBA drawing layer for a picture of w x h pixels."""
    return Image.new("RGBA", (w * SS, h * SS), fill)


def shrink(img, w, h):
    """Supersampled layer down to its final size, alpha kept straight."""
    return img.convert("RGBa").resize((w, h), Image.BOX).convert("RGBA")


def over(dst, src, pos=(0, 0)):
    """Alpha-composites src onto dst (both RGBA) at pos."""
    dst.alpha_composite(src, dest=(int(pos[0]), int(pos[1])))


def S(v):
    """Scales a coordinate or a tuple of them to the supersampled grid."""
    if isinstance(v, (tuple, list)):
        return [S(x) for x in v]
    return v * SS


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def vgradient(w, h, stops):
    """An RGBA picture graded from top to bottom through (pos, colour) stops."""
    col = Image.new("RGBA", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        for i in range(len(stops) - 1):
            p0, c0 = stops[i]
            p1, c1 = stops[i + 1]
            if p0 <= t <= p1:
                c = mix(c0, c1, (t - p0) / max(1e-9, p1 - p0))
                break
        else:
            c = stops[-1][1]
        if len(c) == 3:
            c = c + (255,)
        col.putpixel((0, y), c)
    return col.resize((w, h), Image.NEAREST)


def radial(w, h, inner, outer, cx=None, cy=None, radius=None):
    """A radial gradient from inner at (cx, cy) to outer at radius."""
    cx = w / 2 if cx is None else cx
    cy = h / 2 if cy is None else cy
    radius = radius or math.hypot(w, h) / 2
    g = Image.radial_gradient("L")  # 256x256, 0 in the middle, 255 at r=128
    size = max(1, int(radius * 2))
    g = g.resize((size, size), Image.BILINEAR)
    full = Image.new("L", (w, h), 255)
    full.paste(g, (int(cx - size / 2), int(cy - size / 2)))
    a = Image.new("RGBA", (w, h), inner)
    b = Image.new("RGBA", (w, h), outer)
    return Image.composite(b, a, full)


def masked_fill(mask, fill):
    """An RGBA picture that is fill (a colour or a picture) where mask is set."""
    if isinstance(fill, tuple):
        fill = Image.new("RGBA", mask.size, fill if len(fill) == 4 else fill + (255,))
    out = Image.new("RGBA", mask.size, (0, 0, 0, 0))
    out.paste(fill, (0, 0), mask)
    return out


def shape_mask(size, draw_fn):
    """An L mask of the given size drawn by draw_fn(ImageDraw)."""
    m = Image.new("L", size, 0)
    draw_fn(ImageDraw.Draw(m))
    return m


def dilate(mask, px):
    for _ in range(px):
        mask = mask.filter(ImageFilter.MaxFilter(3))
    return mask


def erode(mask, px):
    for _ in range(px):
        mask = mask.filter(ImageFilter.MinFilter(3))
    return mask


def offset(img, dx, dy):
    """img moved by (dx, dy) without wrapping round."""
    out = Image.new(img.mode, img.size, 0)
    out.paste(img, (dx, dy))
    return out


def save_sprite(img, name, threshold=128):
    """Saves an RGBA picture as an 8-bit paletted PNG with exactly one fully
    transparent entry (index 0, the key); every other entry is opaque and
    differs from the key in RGB565."""
    img = img.convert("RGBA")
    alpha = img.getchannel("A").point(lambda a: 255 if a >= threshold else 0)
    rgb = img.convert("RGB")
    # Transparent pixels take an opaque colour of the picture, so that the
    # quantiser spends no entry on them.
    bbox = alpha.getbbox()
    filler = (0, 0, 0)
    if bbox:
        for y in range(img.height):
            hit = False
            for x in range(img.width):
                if alpha.getpixel((x, y)):
                    filler = rgb.getpixel((x, y))
                    hit = True
                    break
            if hit:
                break
    rgb = Image.composite(rgb, Image.new("RGB", img.size, filler), alpha)
    q = rgb.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = q.getpalette()[: 255 * 3]
    pal += [0] * (255 * 3 - len(pal))
    key565 = rgb565(KEY)
    for i in range(255):
        c = pal[i * 3: i * 3 + 3]
        if rgb565(c) == key565:
            pal[i * 3 + 1] = 8  # nudge green out of the key's bucket
    out = Image.new("P", img.size, 0)
    out.putpalette(list(KEY) + pal)
    qd = q.getdata()
    ad = alpha.getdata()
    out.putdata([(i + 1) if a else 0 for i, a in zip(qd, ad)])
    out.save(os.path.join(GRAPHICS, name), optimize=True, transparency=0)
    return out


def _png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def save_unfiltered_rgb(img, path):
    """A 24-bit PNG whose rows all have filter type 0 (PIL picks its own)."""
    w, h = img.size
    raw = img.convert("RGB").tobytes()
    stride = 3 * w
    rows = b"".join(b"\0" + raw[y * stride:(y + 1) * stride] for y in range(h))
    header = struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", header) +
                _png_chunk(b"IDAT", zlib.compress(rows, 9)) + _png_chunk(b"IEND", b""))


def shown_rows_only(img):
    """A screen background as the game keeps it: the display shows canvas row
    (600 r) / 240 for each of its 240 rows r, and the game keeps only those
    (src/gfx/backdrop.cpp). Every other row repeats the shown row above it, so
    that it decodes as one long copy: start-up inflates a third of the rows'
    literals, and the display shows the same."""
    w, h = img.size
    assert h == 600, "a background covers the canvas"
    shown = {(600 * r) // 240 for r in range(240)}
    out = img.copy()
    last = 0
    for y in range(h):
        if y in shown:
            last = y
        elif last != y:
            out.paste(img.crop((0, last, w, last + 1)), (0, y))
    return out


def save_opaque(img, name):
    """Saves a picture without transparency. The game sees it in RGB565: when
    its colours fall into at most 256 RGB565 values it is stored paletted, one
    entry per value (a colour of the picture that the display shows as that
    value), which decodes and converts far faster on the handheld and shows
    exactly the same; otherwise as a 24-bit PNG of the RGB565 colours (each
    widened back to 8 bits), which compresses into longer repeats, with no
    row filter, which the handheld's decoder undoes slowly: it decodes in
    half the time and again shows the same."""
    rgb = img.convert("RGB")
    index = {}
    palette = []
    pixels = []
    for c in rgb.getdata():
        k = rgb565(c)
        i = index.get(k)
        if i is None:
            if len(palette) == 256:
                shown = Image.new("RGB", rgb.size)
                shown.putdata([widen565(c) for c in rgb.getdata()])
                save_unfiltered_rgb(shown, os.path.join(GRAPHICS, name))
                return
            i = index[k] = len(palette)
            palette.append(c)
        pixels.append(i)
    out = Image.new("P", rgb.size, 0)
    out.putpalette([v for c in palette for v in c])
    out.putdata(pixels)
    out.save(os.path.join(GRAPHICS, name), optimize=True)


# --- text with the game's font sheet ---------------------------------------

FONT_CELL_W, FONT_CELL_H, FONT_COLS = 16, 32, 14


def load_font(path=None):
    """The font sheet as an RGBA picture (key pixels transparent)."""
    path = path or os.path.join(GRAPHICS, "font.png")
    return Image.open(path).convert("RGBA")


def draw_text(dst, font, x, y, text):
    """Draws text like the game does: 16 px per character, glyph cells blitted
    with their colour key."""
    for k, ch in enumerate(text):
        g = ord(ch) - 32
        if g < 0 or g > 94:
            continue
        sx = FONT_CELL_W * (g % FONT_COLS)
        sy = FONT_CELL_H * (g // FONT_COLS)
        cell = font.crop((sx, sy, sx + FONT_CELL_W, sy + FONT_CELL_H))
        dst.alpha_composite(cell, dest=(int(x + 16 * k), int(y)))


def draw_text_centred(dst, font, cx, y, text):
    draw_text(dst, font, cx - 8 * len(text), y, text)


def W(v):
    """A supersampled line width or filter size (a whole number)."""
    return int(round(v * SS))
