"""The large pictures: the three game backgrounds, the menu's splash, the
title logo, the help picture, the milestone road map and the name-entry
keyboard."""

import math
import random
from PIL import Image, ImageDraw, ImageFilter, ImageFont
import artlib as A
import sprites as SP

SERIF_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"

# Where the game draws on a background (canvas pixels).
FIELD = (16, 126, 660, 598)            # the field's frame around every cell
BANNER = (14, 12, 656, 114)            # score, best and wins texts
PANEL = (668, 126, 792, 598)           # the side panel


def cell_xy(c, r):
    return 32 + 128 * c, 527 - 64 * r


# --- scenery -----------------------------------------------------------------

def sky(w, h, stops):
    return A.vgradient(w, h, stops)


def stars(img, n, seed, colour, area=None, big=0.15):
    rnd = random.Random(seed)
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = area or (0, 0, img.width, img.height)
    for _ in range(n):
        x, y = rnd.randrange(x0, x1), rnd.randrange(y0, y1)
        a = rnd.randrange(90, 255)
        c = colour + (a,)
        if rnd.random() < big:
            d.rectangle((x - 1, y - 3, x + 1, y + 3), fill=c)
            d.rectangle((x - 3, y - 1, x + 3, y + 1), fill=c)
        else:
            d.rectangle((x, y, x + 2, y + 2), fill=c)


def ridge(img, seed, base, amp, colour, rough=0.5, step=8):
    """A mountain ridge silhouette from base upward, filled to the bottom."""
    rnd = random.Random(seed)
    w, h = img.size
    pts = []
    y = base
    for x in range(-step, w + 2 * step, step):
        y += rnd.uniform(-amp, amp) * rough
        y = max(base - amp, min(base + amp * 0.3, y))
        pts.append((x, y))
    pts += [(w + step, h), (-step, h)]
    ImageDraw.Draw(img).polygon(pts, fill=colour)


def panel(img, box, fill, border, radius=14, inner=None, width=4):
    """A raised plate with a dark rim, a coloured border and a calm face."""
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = box
    d.rounded_rectangle((x0 + 3, y0 + 4, x1 + 3, y1 + 5), radius=radius, fill=(0, 0, 0, 110))
    d.rounded_rectangle(box, radius=radius, fill=SP.INK)
    d.rounded_rectangle((x0 + 3, y0 + 3, x1 - 3, y1 - 3), radius=radius - 2, fill=border)
    face = (x0 + 3 + width, y0 + 3 + width, x1 - 3 - width, y1 - 3 - width)
    if isinstance(fill, tuple):
        d.rounded_rectangle(face, radius=max(2, radius - 5), fill=fill)
    else:
        m = A.shape_mask(img.size, lambda dd: dd.rounded_rectangle(face, radius=max(2, radius - 5), fill=255))
        g = fill.resize((face[2] - face[0] + 1, face[3] - face[1] + 1))  # the face's last row and column too
        full = Image.new("RGBA", img.size, (0, 0, 0, 0))
        full.paste(g, (face[0], face[1]))
        img.paste(full, (0, 0), m)
    if inner:
        d.rounded_rectangle((face[0] + 2, face[1] + 2, face[2] - 2, face[3] - 2), radius=max(2, radius - 7), outline=inner, width=2)


def inset(img, box, fill, edge, radius=8):
    """A recessed slot: dark top-left shade, light lower-right lip."""
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = box
    d.rounded_rectangle((x0, y0, x1, y1), radius=radius, fill=edge)
    d.rounded_rectangle((x0, y0, x1 - 2, y1 - 2), radius=radius, fill=(0, 0, 0, 255))
    d.rounded_rectangle((x0 + 3, y0 + 3, x1 - 2, y1 - 2), radius=radius - 2, fill=fill)


def broom_icon(img, x, y, colour):
    """The broom the side panel counts, about 44x40 canvas pixels."""
    L = A.layer(44, 40)
    d = ImageDraw.Draw(L)
    S = A.S
    d.line((S(38), S(4), S(18), S(24)), fill=SP.INK, width=A.W(8))
    d.line((S(38), S(4), S(18), S(24)), fill=(200, 140, 70, 255), width=A.W(4))
    bristle = [(S(14), S(18)), (S(24), S(28)), (S(14), S(39)), (S(2), S(36)), (S(4), S(28))]
    d.polygon(bristle, fill=SP.INK)
    inner = [(S(14), S(21.5)), (S(21), S(28.5)), (S(13), S(36)), (S(5.5), S(34)), (S(7), S(28))]
    d.polygon(inner, fill=colour + (255,))
    d.line((S(9), S(27), S(7), S(35)), fill=SP.INK, width=A.W(2))
    d.line((S(14), S(28), S(11), S(36)), fill=SP.INK, width=A.W(2))
    A.over(img, A.shrink(L, 44, 40), (x, y))


def hourglass_icon(img, cx, cy, colour, glass):
    d = ImageDraw.Draw(img)
    d.rectangle((cx - 34, cy - 56, cx + 34, cy - 46), fill=SP.INK)
    d.rectangle((cx - 34, cy + 46, cx + 34, cy + 56), fill=SP.INK)
    d.rectangle((cx - 31, cy - 53, cx + 31, cy - 49), fill=colour)
    d.rectangle((cx - 31, cy + 49, cx + 31, cy + 53), fill=colour)
    d.polygon([(cx - 26, cy - 46), (cx + 26, cy - 46), (cx + 5, cy), (cx + 26, cy + 46), (cx - 26, cy + 46), (cx - 5, cy)], fill=SP.INK)
    d.polygon([(cx - 21, cy - 42), (cx + 21, cy - 42), (cx + 2, cy), (cx + 21, cy + 42), (cx - 21, cy + 42), (cx - 2, cy)], fill=glass)
    d.polygon([(cx - 13, cy - 24), (cx + 13, cy - 24), (cx, cy - 4)], fill=colour)
    d.polygon([(cx, cy + 20), (cx + 19, cy + 41), (cx - 19, cy + 41)], fill=colour)
    d.rectangle((cx - 1, cy - 4, cx + 1, cy + 22), fill=colour)


def paste_sprite(img, name, x, y, scale=1):
    sp = Image.open(A.GRAPHICS + "/" + name).convert("RGBA")
    if scale != 1:
        sp = sp.resize((int(sp.width * scale), int(sp.height * scale)), Image.LANCZOS)
        a = sp.getchannel("A").point(lambda v: 255 if v >= 128 else 0)
        sp.putalpha(a)
    A.over(img, sp, (x, y))


# --- the game backgrounds ----------------------------------------------------

THEMES = {
    # arcade: a burning sunset, the clock is running
    0: dict(sky=[(0.0, (70, 8, 26)), (0.55, (170, 46, 24)), (0.8, (240, 130, 40)), (1.0, (255, 200, 90))],
            ridges=[((120, 30, 30), 430), ((70, 14, 22), 500), ((34, 6, 14), 560)],
            speck=(255, 200, 120), board=(36, 12, 14), slot=(62, 24, 22), slot_edge=(120, 56, 40),
            border=(238, 150, 48), plate=(30, 10, 12), inner=(120, 50, 30), title="ARCADE"),
    # tactic: a still, moonlit night for thinking
    1: dict(sky=[(0.0, (6, 10, 36)), (0.6, (18, 44, 96)), (1.0, (46, 110, 160))],
            ridges=[((24, 52, 96), 440), ((14, 30, 64), 505), ((6, 14, 34), 560)],
            speck=(220, 236, 255), board=(10, 18, 42), slot=(22, 40, 74), slot_edge=(60, 100, 150),
            border=(150, 196, 240), plate=(8, 14, 34), inner=(50, 80, 130), title="TACTIC"),
    # two players: an aurora, one shade for each side
    2: dict(sky=[(0.0, (24, 6, 44)), (0.5, (78, 20, 96)), (0.8, (30, 110, 110)), (1.0, (40, 170, 140))],
            ridges=[((50, 20, 76), 445), ((30, 10, 50), 505), ((14, 4, 26), 560)],
            speck=(200, 255, 230), board=(26, 10, 36), slot=(50, 24, 64), slot_edge=(110, 60, 130),
            border=(214, 110, 230), plate=(22, 8, 32), inner=(100, 50, 120), title="VERSUS"),
}


def scenery(t, seed):
    img = sky(800, 600, t["sky"])
    stars(img, 160, seed, t["speck"], (0, 0, 800, 420))
    for k, (col, base) in enumerate(t["ridges"]):
        ridge(img, seed * 7 + k, base, 60 - 10 * k, col + (255,), 0.6, 10 + 4 * k)
    return img


def field(img, t):
    panel(img, FIELD, t["board"], t["border"], radius=16, inner=t["inner"])
    for r in range(7):
        for c in range(5):
            x, y = cell_xy(c, r)
            inset(img, (x - 3, y - 2, x + 99, y + 60), t["slot"], t["slot_edge"], radius=10)


def background(mode):
    t = THEMES[mode]
    img = scenery(t, 11 + mode)
    font = A.load_font()
    panel(img, BANNER, t["plate"], t["border"], radius=16, inner=t["inner"])
    field(img, t)
    panel(img, PANEL, t["plate"], t["border"], radius=14, inner=t["inner"])
    # mode title over the side panel
    panel(img, (668, 12, 792, 114), t["plate"], t["border"], radius=16, inner=t["inner"])
    A.draw_text_centred(img, font, 730, 47, t["title"])
    plates = {
        0: [(676, 140, 786, 192), (676, 204, 786, 256), (676, 318, 786, 374)],
        1: [(676, 140, 786, 192), (676, 533, 786, 589)],
        2: [(676, 140, 786, 192), (676, 204, 786, 256)],
    }[mode]
    for b in plates:
        inset(img, b, tuple(max(0, v - 4) for v in t["plate"]), t["inner"], radius=8)
    if mode == 0:
        broom_icon(img, 684, 326, (250, 200, 90))
        hourglass_icon(img, 730, 480, t["border"], (60, 20, 20))
    elif mode == 1:
        inset(img, (678, 180, 784, 486), tuple(max(0, v - 2) for v in t["plate"]), t["inner"], radius=10)
        broom_icon(img, 684, 541, (250, 210, 120))
    else:
        versus_badges(img)
        for p, y in ((0, 300), (1, 460)):
            b = SP.badge(p, 2.0)
            A.over(img, A.shrink(b, b.width // A.SS, b.height // A.SS), (730 - b.width // (2 * A.SS), y - b.height // (2 * A.SS)))
        A.draw_text_centred(img, font, 730, 364, "VS")
    return img


def versus_badges(img):
    """Each player's colour beside their wins line in the banner."""
    d = ImageDraw.Draw(img)
    for (y, col) in ((28, (255, 190, 40)), (68, (60, 220, 255))):
        d.rounded_rectangle((600, y + 4, 640, y + 28), radius=8, fill=SP.INK)
        d.rounded_rectangle((603, y + 7, 637, y + 25), radius=6, fill=col)
    d.line((320, 64, 580, 64), fill=(100, 50, 120), width=3)


# --- menu splash, title logo, help --------------------------------------------

def title_text(text, size, top, bottom, outline=8, glow=None):
    """A big title word, gold with a dark rim, as an RGBA picture."""
    face = ImageFont.truetype(SERIF_BOLD, size)
    bbox = face.getbbox(text)
    w, h = bbox[2] - bbox[0] + 2 * outline + 40, bbox[3] - bbox[1] + 2 * outline + 40
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).text((outline + 20 - bbox[0], outline + 20 - bbox[1]), text, font=face, fill=255)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if glow:
        g = A.dilate(m, 4).filter(ImageFilter.GaussianBlur(12))
        img.alpha_composite(A.masked_fill(g, glow))
    rim = m.filter(ImageFilter.MaxFilter(2 * outline + 1))
    img.alpha_composite(A.masked_fill(A.offset(rim, 3, 5), (0, 0, 0, 200)))
    img.alpha_composite(A.masked_fill(rim, SP.INK))
    grad = A.vgradient(w, h, [(0.0, top), (0.45, (255, 250, 220)), (0.55, top), (1.0, bottom)])
    img.alpha_composite(A.masked_fill(m, grad))
    inner = A.erode(m, 3)
    edge = Image.composite(Image.new("L", m.size, 0), m, inner)
    img.alpha_composite(A.masked_fill(edge, (255, 255, 230, 110)))
    return img


def night_scene(seed, moon_x=600, castle_x=560):
    """A starry night over violet ridges, with a crescent moon and, when
    castle_x is given, a distant keep."""
    img = sky(800, 600, [(0.0, (4, 4, 22)), (0.45, (30, 16, 70)), (0.75, (90, 40, 110)), (1.0, (200, 110, 90))])
    stars(img, 260, seed, (255, 245, 220), (0, 0, 800, 460), big=0.2)
    mx = moon_x
    cres = A.shape_mask((800, 600), lambda m: (m.ellipse((mx, 44, mx + 104, 148), fill=255),
                                               m.ellipse((mx - 22, 32, mx + 74, 128), fill=0)))
    halo = A.dilate(cres, 2).filter(ImageFilter.GaussianBlur(14))
    img.alpha_composite(A.masked_fill(halo, (255, 220, 160, 120)))
    img.alpha_composite(A.masked_fill(cres, (255, 244, 214, 255)))
    ridge(img, seed + 1, 455, 70, (52, 24, 72, 255), 0.7, 12)
    if castle_x is not None:
        castle(img, castle_x, 470)
    ridge(img, seed + 2, 520, 40, (26, 10, 40, 255), 0.6, 10)
    ridge(img, seed + 3, 572, 20, (12, 4, 20, 255), 0.5, 8)
    return img


def castle(img, x, base):
    """A distant keep on the ridge, with lit windows."""
    d = ImageDraw.Draw(img)
    col = (34, 14, 50, 255)
    d.rectangle((x, base - 110, x + 40, base + 40), fill=col)
    d.polygon([(x - 6, base - 110), (x + 46, base - 110), (x + 20, base - 160)], fill=col)
    d.rectangle((x + 40, base - 60, x + 130, base + 40), fill=col)
    for k in range(5):
        d.rectangle((x + 42 + 18 * k, base - 74, x + 52 + 18 * k, base - 60), fill=col)
    d.rectangle((x + 130, base - 90, x + 166, base + 40), fill=col)
    d.polygon([(x + 124, base - 90), (x + 172, base - 90), (x + 148, base - 132)], fill=col)
    for (wx, wy) in ((x + 16, base - 90), (x + 16, base - 56), (x + 70, base - 40), (x + 142, base - 66)):
        d.rectangle((wx, wy, wx + 7, wy + 12), fill=(255, 200, 90, 255))


def element_ring(img, cx, cy, r, scale, phase=0.0):
    for k in range(4):
        t = phase + math.pi / 2 * k - math.pi / 2
        x = cx + r * math.cos(t) - 24 * scale
        y = cy + r * math.sin(t) * 0.62 - 29 * scale
        glow = Image.new("L", (800, 600), 0)
        ImageDraw.Draw(glow).ellipse((x - 10, y - 10, x + 48 * scale + 10, y + 58 * scale + 10), fill=160)
        img.alpha_composite(A.masked_fill(glow.filter(ImageFilter.GaussianBlur(14)), (255, 230, 170, 110)))
        paste_sprite(img, "element%d.png" % k, int(x), int(y), scale)


def element_row(img, cx, cy, step, scale):
    for k in range(4):
        x = cx + step * (k - 1.5) - 24 * scale
        y = cy - 29 * scale
        glow = Image.new("L", (800, 600), 0)
        ImageDraw.Draw(glow).ellipse((x - 14, y - 14, x + 48 * scale + 14, y + 58 * scale + 14), fill=170)
        img.alpha_composite(A.masked_fill(glow.filter(ImageFilter.GaussianBlur(16)), (255, 230, 170, 120)))
        paste_sprite(img, "element%d.png" % k, int(x), int(y), scale)


def splash():
    img = night_scene(5, moon_x=676, castle_x=None)
    title = title_text("TALVOR", 118, (255, 214, 90), (200, 100, 20), glow=(255, 160, 60, 140))
    A.over(img, title, (332 - title.width // 2, 8))
    # the menu's calm plate: items are centred on column 332, y 240 to 533;
    # the widest highlight, "= CONTINUE LAST GAME =", keeps 6 display pixels
    # clear of its border
    panel(img, (130, 222, 534, 552), (16, 10, 34), (230, 170, 70), radius=20, inner=(90, 60, 120))
    d = ImageDraw.Draw(img)
    d.line((190, 278, 474, 278), fill=(120, 80, 140), width=3)
    element_ring(img, 672, 330, 78, 1.4)
    return img


def logo():
    img = night_scene(9)
    glow = Image.new("L", (800, 600), 0)
    ImageDraw.Draw(glow).ellipse((120, 150, 680, 420), fill=150)
    img.alpha_composite(A.masked_fill(glow.filter(ImageFilter.GaussianBlur(60)), (255, 170, 90, 90)))
    title = title_text("TALVOR", 170, (255, 220, 100), (210, 96, 16), outline=10, glow=(255, 150, 50, 170))
    A.over(img, title, (400 - title.width // 2, 220 - title.height // 2))
    font = A.load_font()
    sub = "A PUZZLE OF THE FOUR ELEMENTS"
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((400 - 8 * len(sub) - 20, 332, 400 + 8 * len(sub) + 20, 376), radius=14, fill=(10, 4, 20, 255), outline=(200, 150, 70), width=3)
    A.draw_text_centred(img, font, 400, 338, sub)
    element_row(img, 400, 470, 150, 1.5)
    return img


def help_picture():
    img = A.vgradient(800, 600, [(0.0, (20, 12, 44)), (0.5, (30, 18, 58)), (1.0, (16, 10, 36))])
    # a faint pattern of the four element shapes, far below the text's contrast
    pat = Image.new("RGBA", (800, 600), (0, 0, 0, 0))
    d = ImageDraw.Draw(pat)
    for j in range(0, 600, 60):
        for i in range(0, 800, 80):
            k = (i // 80 + j // 60) % 4
            x, y = i + (40 if (j // 60) % 2 else 0), j + 30
            col = (255, 255, 255, 10)
            if k == 0:
                d.polygon([(x, y - 10), (x + 9, y + 8), (x - 9, y + 8)], fill=col)
            elif k == 1:
                d.ellipse((x - 9, y - 9, x + 9, y + 9), fill=col)
            elif k == 2:
                d.regular_polygon((x, y, 10), 6, fill=col)
            else:
                d.regular_polygon((x, y, 11), 4, fill=col)
    img.alpha_composite(pat)
    vign = Image.new("L", (800, 600), 0)
    ImageDraw.Draw(vign).rectangle((40, 30, 760, 570), fill=255)
    vign = vign.filter(ImageFilter.GaussianBlur(50))
    dark = Image.new("RGBA", (800, 600), (4, 2, 12, 255))
    img = Image.composite(img, dark, vign)
    d = ImageDraw.Draw(img)
    d.rectangle((2, 2, 797, 597), outline=SP.INK, width=4)
    d.rectangle((5, 5, 794, 594), outline=(200, 150, 70), width=3)
    for (x, y) in ((12, 12), (787, 12), (12, 587), (787, 587)):
        d.regular_polygon((x, y, 7), 4, fill=(230, 180, 80))
    return img


# --- road map and keyboard ----------------------------------------------------

ROAD_W, ROAD_H = 480, 440
SLOT_X, SLOT_Y0 = 96, 329          # square i at (96, 329 - 51i) of the picture
SLOT_FILL, SLOT_LIT, SLOT_SHADE = (40, 24, 60), (84, 60, 120), (28, 16, 44)


def roadmap():
    w, h = ROAD_W, ROAD_H
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    panel(img, (0, 0, w - 1, h - 1), A.vgradient(w, h, [(0.0, (44, 26, 80)), (1.0, (18, 10, 36))]), (230, 170, 70), radius=24, inner=(110, 70, 150))
    font = A.load_font()
    d = ImageDraw.Draw(img)
    # the road climbing past the seven milestones
    d.line((121, 400, 121, 40), fill=SP.INK, width=18)
    d.line((121, 400, 121, 40), fill=(150, 110, 70), width=10)
    # the seven slots, one ladder: each 50x50 interior exactly where the map
    # fills its square, 1-pixel dark rungs between them, one gold frame round all
    x, top, bottom = SLOT_X, SLOT_Y0 - 51 * 6, SLOT_Y0 + 49
    d.rectangle((x - 6, top - 6, x + 55, bottom + 6), fill=SP.INK)
    d.rectangle((x - 4, top - 4, x + 53, bottom + 4), fill=(230, 180, 80))
    d.rectangle((x - 1, top - 1, x + 50, bottom + 1), fill=SP.INK)
    for i in range(7):
        y = SLOT_Y0 - 51 * i
        # a lit top and a shaded foot part the slots where a 1-pixel rung falls
        # on a canvas row the display drops
        d.rectangle((x, y, x + 49, y + 49), fill=SLOT_FILL)
        d.rectangle((x, y, x + 49, y + 3), fill=SLOT_LIT)
        d.rectangle((x, y + 46, x + 49, y + 49), fill=SLOT_SHADE)
        A.draw_text(img, font, 176, y + 9, "%6d" % (2000 << i))
    for i, title in ((0, "NOVICE"), (2, "ADEPT"), (4, "MASTER"), (6, "LEGEND")):
        A.draw_text(img, font, 300, 329 - 51 * i + 9, title)
    for k in range(4):
        paste_sprite(img, "element%d.png" % k, 414, 60 + 72 * k)
    A.draw_text_centred(img, font, w // 2, 392, "SCORE MILESTONES")
    return img


KEYS = "1234567890QWERTYUIOPASDFGHJKLeZXCVBNM  b"
KB_W, KB_H = 460, 180   # ten keys of 46 x four rows of 45: at (185, 185)
                        # it ends above the first row of the tactic table
KB_FRAME = 2            # a gold line round the picture
KB_MARGIN = 3           # frame to the outer keys, the same on every side
KEY_W, KEY_H = 36, 35   # each key inside its own touch cell


def key_box(col, row, span=1):
    """A key's cap in the picture: its touch cell's keys stand at one pitch,
    the outer ones KB_MARGIN inside the frame."""
    kw, kh = KB_W // 10, KB_H // 4
    x0 = col * kw + KB_FRAME + KB_MARGIN
    y0 = row * kh + KB_FRAME + KB_MARGIN
    return x0, y0, x0 + KEY_W - 1 + kw * (span - 1), y0 + KEY_H - 1


def key_label(ch):
    return {"e": "OK", "b": "<-", " ": "SPC"}.get(ch, ch)


def keyboard():
    """Forty keys in one keycap style, every label in the game's font."""
    w, h = KB_W, KB_H
    img = Image.new("RGBA", (w, h), (14, 8, 28, 255))
    font = A.load_font()
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w - 1, h - 1), outline=(230, 170, 70), width=KB_FRAME)
    face = (70, 50, 110)
    for i, ch in enumerate(KEYS):
        col, row = i % 10, i // 10
        if ch == " " and KEYS[i - 1] == " ":
            continue  # the two blanks make one wide space bar
        x0, y0, x1, y1 = key_box(col, row, 2 if ch == " " else 1)
        d.rounded_rectangle((x0, y0, x1, y1), radius=7, fill=SP.INK)
        d.rounded_rectangle((x0 + 2, y0 + 2, x1 - 2, y1 - 2), radius=6, fill=tuple(min(255, v + 46) for v in face))
        d.rounded_rectangle((x0 + 2, y0 + 5, x1 - 2, y1 - 2), radius=6, fill=face)
        label = key_label(ch)
        cx, cy = (x0 + x1 + 1) // 2, (y0 + y1 + 1) // 2
        A.draw_text(img, font, cx - 8 * len(label), cy - 16, label)
    return img


def make_scenes():
    for m in range(3):
        A.save_opaque(A.shown_rows_only(background(m)), "background%d.png" % m)
    A.save_opaque(A.shown_rows_only(splash()), "splash.png")
    A.save_opaque(A.shown_rows_only(logo()), "logo.png")
    A.save_opaque(A.shown_rows_only(help_picture()), "help.png")
    A.save_sprite(roadmap(), "roadmap.png")
    A.save_opaque(keyboard(), "keyboard.png")


if __name__ == "__main__":
    make_scenes()
