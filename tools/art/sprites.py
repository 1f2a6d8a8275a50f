"""The small pictures: the four elements, the block, the cursor's two frames,
the players' markers, the sparks, the tactic move token and the message
window.  Everything is drawn supersampled and saved with a colour key."""

import math
from PIL import Image, ImageChops, ImageDraw, ImageFilter
import artlib as A
from artlib import S, W

ELEMENT_W, ELEMENT_H = 48, 58     # two to a 96-pixel pair box, rows 64 apart
BLOCK_W, BLOCK_H = 100, 62        # centred on a pair's box
CURSOR_W, CURSOR_H = 96, 58       # at the cell's corner, over the pair box
MARKER_W, MARKER_H = 40, 96       # at (102 + 128x, 463 - 64y): one row above its player
# The player's tab on the cursor's right side, rows 9..32 of the cursor. Its
# top row lies 73 below the marker's corner: for a player pushed off the
# bottom (marker at y 527) the whole tab falls below the canvas.
MARKER_TAB = (0, 73, 38, 95)
PLAYER_COLOURS = ((255, 190, 40), (60, 220, 255))   # gold, cyan
MOVE_W, MOVE_H = 80, 74           # stacked four high from (690, 185)
# message window at (75, 210), centred on the field's frame (16..660): its
# middle at 75 + 262 = 337. The text stands on the font's own dark band,
# which the game draws behind it; the longest message runs past the window's
# sides on that band, still inside the field.
WINDOW_W, WINDOW_H = 524, 180

INK = (18, 10, 28, 255)           # the outline of every sprite
CURSOR_RINGS = ((255, 252, 236), (255, 236, 84))  # white, then a lemon yellow
CURSOR_FILL = (14, 14, 16)


def outlined(mask, body, width, ink=INK):
    """Body (RGBA, supersampled) inside mask, ringed by width px of ink."""
    out = A.masked_fill(A.dilate(mask, 1).filter(ImageFilter.MaxFilter(2 * W(width) - 1)), ink)
    out.alpha_composite(A.masked_fill(mask, body))
    return out


def clip(img, mask):
    """img with its alpha limited to mask."""
    a = img.getchannel("A")
    img = img.copy()
    img.putalpha(ImageChops.multiply(a, mask))
    return img


def glow_spot(size, cx, cy, rx, ry, colour, alpha):
    """A soft highlight ellipse, supersampled coordinates."""
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=alpha)
    m = m.filter(ImageFilter.GaussianBlur(rx / 3))
    return A.masked_fill(m, colour)


def body_gradient(w, h, top, bottom):
    return A.vgradient(S(w), S(h), [(0.0, top), (1.0, bottom)])


# --- the four elements ------------------------------------------------------

def flame_points(cx, base, width, height, lean=0.0):
    """A flame outline: round belly, pointed tip (supersampled units)."""
    pts = []
    n = 48
    r = width / 2
    for i in range(n + 1):
        t = math.pi * i / n  # belly, from left to right underneath
        pts.append((cx - r * math.cos(t), base - r * 0.2 + r * math.sin(t) * 0.95))
    # right flank up to the tip, then the left flank back down
    tip = (cx + lean, base - height)
    for i in range(1, 24):
        u = i / 24
        x = cx + r - (r - lean) * u - r * 0.35 * math.sin(math.pi * u)
        y = base - r * 0.2 - (height - r * 0.2) * u
        x += r * 0.25 * math.sin(2 * math.pi * u) * (1 - u)
        pts.append((x, y))
    pts.append(tip)
    for i in range(1, 24):
        u = 1 - i / 24
        x = cx - r + (r + lean) * u + r * 0.3 * math.sin(math.pi * u)
        y = base - r * 0.2 - (height - r * 0.2) * u
        pts.append((x, y))
    return pts


def hull(points):
    """Convex hull of points, counter-clockwise (monotone chain)."""
    pts = sorted(set(points))

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def tongue(cx, cy, r, tx, ty, rt):
    """A flame tongue: a round belly at (cx, cy) drawn up to a round tip of
    radius rt at (tx, ty), in canvas pixels; supersampled points."""
    pts = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        pts.append((S(cx + r * math.cos(t)), S(cy + r * math.sin(t))))
        pts.append((S(tx + rt * math.cos(t)), S(ty + rt * math.sin(t))))
    return hull(pts)


def element_fire():
    """Three tongues with round tips at least 6 pixels across, so each stays
    bright inside its outline instead of ending in a thin dark spike."""
    w, h = ELEMENT_W, ELEMENT_H
    size = (S(w), S(h))
    mask = A.shape_mask(size, lambda d: (
        d.polygon(tongue(24, 38, 16, 25, 9, 3.5), fill=255),
        d.polygon(tongue(16, 43, 8, 7, 21, 3), fill=255),
        d.polygon(tongue(32, 43, 8, 41, 19, 3), fill=255)))
    body = body_gradient(w, h, (255, 236, 130), (240, 110, 26))
    img = outlined(mask, body, 3)
    core = A.shape_mask(size, lambda d: d.polygon(tongue(24, 43, 10, 24, 24, 3), fill=255))
    img.alpha_composite(A.masked_fill(core, body_gradient(w, h, (255, 255, 236), (255, 226, 96))))
    return img


def element_water():
    w, h = ELEMENT_W, ELEMENT_H
    size = (S(w), S(h))
    cx, cy, r = S(24), S(31), S(21)
    mask = A.shape_mask(size, lambda d: d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=255))
    body = A.radial(S(w), S(h), (110, 200, 255, 255), (20, 70, 190, 255), S(19), S(22), S(26))
    img = outlined(mask, body, 3)
    wave = Image.new("L", size, 0)
    d = ImageDraw.Draw(wave)
    for k, (yy, amp) in enumerate(((S(35), S(3)), (S(44), S(2.5)))):
        pts = [(x, yy + amp * math.sin(x / S(5.5) + k)) for x in range(0, S(w), 2)]
        d.line(pts, fill=255, width=W(3.5))
    img.alpha_composite(A.masked_fill(clip_mask(wave, mask, W(4)), (230, 248, 255, 255)))
    img.alpha_composite(clip(glow_spot(size, S(17), S(21), S(7), S(5), (255, 255, 255, 255), 255), mask))
    return img


def clip_mask(m, mask, inset):
    """Mask m limited to mask shrunk by inset (supersampled) pixels."""
    inner = mask.filter(ImageFilter.MinFilter(2 * inset + 1))
    return ImageChops.multiply(m, inner)


def hexagon(cx, cy, r, squash=1.0):
    return [(cx + r * math.cos(math.pi / 3 * i + math.pi / 6), cy + r * squash * math.sin(math.pi / 3 * i + math.pi / 6)) for i in range(6)]


def emerald(cx, cy, hw, hh, cut):
    """A rectangle of half-sizes hw, hh with its corners cut by cut."""
    return [(cx - hw + cut, cy - hh), (cx + hw - cut, cy - hh), (cx + hw, cy - hh + cut), (cx + hw, cy + hh - cut),
            (cx + hw - cut, cy + hh), (cx - hw + cut, cy + hh), (cx - hw, cy + hh - cut), (cx - hw, cy - hh + cut)]


def element_earth():
    """An emerald-cut green stone: square-shouldered, unlike the round water
    and the pointed fire and air, and the darkest of the four."""
    w, h = ELEMENT_W, ELEMENT_H
    size = (S(w), S(h))
    cx, cy = S(24), S(31)
    outer = emerald(cx, cy, S(20), S(23), S(8))
    mask = A.shape_mask(size, lambda d: d.polygon(outer, fill=255))
    body = body_gradient(w, h, (84, 150, 56), (12, 60, 24))
    img = outlined(mask, body, 3)
    inner = emerald(cx, cy, S(10), S(12), S(4))
    facets = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(facets)
    d.polygon(inner, fill=(22, 78, 28, 255))
    for i in range(8):
        d.line((outer[i], inner[i]), fill=(10, 44, 18, 255), width=W(3))
    d.polygon(inner, outline=(150, 220, 110, 255), width=W(3))
    img.alpha_composite(clip(facets, mask))
    img.alpha_composite(clip(glow_spot(size, S(17), S(18), S(4), S(3), (220, 255, 200, 255), 200), mask))
    return img


def element_air():
    w, h = ELEMENT_W, ELEMENT_H
    size = (S(w), S(h))
    cx, cy = S(24), S(31)
    # a four-pointed star with full, rounded flanks
    pts = []
    for i in range(64):
        t = 2 * math.pi * i / 64
        c, s = math.cos(t), math.sin(t)
        k = (abs(c) ** 0.9 + abs(s) ** 0.9)
        rr = 1.0 / (k ** 1.3)
        pts.append((cx + S(22) * rr * c, cy + S(25) * rr * s))
    mask = A.shape_mask(size, lambda d: d.polygon(pts, fill=255))
    body = A.radial(S(w), S(h), (255, 255, 255, 255), (255, 244, 200, 255), cx, cy, S(24))
    img = outlined(mask, body, 2)  # a thin ring keeps the palest element pale
    swirl = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(swirl)
    spiral = []
    for i in range(60):
        t = 0.4 + i * 0.1
        r = S(1.6) * t
        spiral.append((cx + r * math.cos(t + 3.0), cy + r * math.sin(t + 3.0)))
    d.line(spiral, fill=(226, 196, 120, 255), width=W(3), joint="curve")
    img.alpha_composite(clip(swirl, mask))
    return img


def element_block():
    w, h = BLOCK_W, BLOCK_H
    size = (S(w), S(h))
    mask = A.shape_mask(size, lambda d: d.rounded_rectangle((S(2), S(2), S(w - 2), S(h - 2)), radius=S(7), fill=255))
    body = body_gradient(w, h, (150, 140, 156), (78, 70, 90))
    img = outlined(mask, body, 2)
    d = ImageDraw.Draw(img)
    mortar = (34, 28, 42, 255)
    rows = [S(4), S(21), S(41), S(h - 4)]
    for y in rows[1:-1]:
        d.line((S(4), y, S(w - 4), y), fill=mortar, width=W(3))
    for i, (y0, y1) in enumerate(zip(rows[:-1], rows[1:])):
        xs = [25, 50, 75] if i % 2 == 0 else [12, 38, 62, 88]
        for x in xs:
            d.line((S(x), y0, S(x), y1), fill=mortar, width=W(3))
        # a lit top edge on every brick row
        d.line((S(5), y0 + S(3.5), S(w - 5), y0 + S(3.5)), fill=(196, 188, 204, 255), width=W(3))
    return clip(img, mask.filter(ImageFilter.MaxFilter(2 * W(2) + 1)))


# --- cursor, markers, sparks --------------------------------------------------

def cursor(frame):
    """The player's frame over its cell; the two frames blink white and
    yellow, ringed in dark so they part from the field's own borders."""
    w, h = CURSOR_W, CURSOR_H
    size = (S(w), S(h))
    outer = (0, 0, S(w) - 1, S(h) - 1)
    plate = A.shape_mask(size, lambda d: d.rounded_rectangle(outer, radius=S(13), fill=255))
    # a neutral near-black inside, the same in both frames: the rings blink
    img = A.masked_fill(plate, CURSOR_FILL + (255,))
    ring = CURSOR_RINGS[frame] + (255,)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(outer, radius=S(13), fill=None, outline=INK, width=W(3.5))
    d.rounded_rectangle((S(3.5), S(3.5), S(w - 3.5), S(h - 3.5)), radius=S(10), outline=ring, width=W(5))
    d.rounded_rectangle((S(8.5), S(8.5), S(w - 8.5), S(h - 8.5)), radius=S(6), outline=INK, width=W(2.5))
    # a bright notch in the middle of each side, so the frame reads as a sight
    for (x0, y0, x1, y1) in ((S(40), S(3.5), S(56), S(11)), (S(40), S(h - 11), S(56), S(h - 3.5)),
                             (S(3.5), S(22), S(11), S(36)), (S(w - 11), S(22), S(w - 3.5), S(36))):
        d.rectangle((x0 - S(1.5), y0 - S(1.5), x1 + S(1.5), y1 + S(1.5)), fill=INK)
        d.rectangle((x0, y0, x1, y1), fill=ring)
    return clip(img, plate)


def badge(player, scale=1.0):
    """The player's badge: a gold disc with 1, or a cyan diamond with 2.
    Supersampled RGBA of (36 * scale) square, centred."""
    n = int(round(40 * scale))
    size = (S(n), S(n))
    colour = (255, 190, 40) if player == 0 else (60, 220, 255)
    dark = (160, 84, 0) if player == 0 else (0, 96, 160)
    c, r = S(n) / 2, S(17 * scale)
    if player == 0:
        m = A.shape_mask(size, lambda d: d.ellipse((c - r, c - r, c + r, c + r), fill=255))
    else:
        r += S(2 * scale)
        m = A.shape_mask(size, lambda d: d.polygon([(c, c - r), (c + r, c), (c, c + r), (c - r, c)], fill=255))
    img = outlined(m, body_gradient(n, n, tuple(min(255, v + 80) for v in colour), dark), 3)
    d = ImageDraw.Draw(img)
    k = S(scale)
    if player == 0:
        d.line((c - 5 * k, c - 7 * k, c + 1 * k, c - 12 * k, c + 1 * k, c + 11 * k), fill=INK, width=W(5 * scale), joint="curve")
        d.line((c - 6 * k, c + 10 * k, c + 8 * k, c + 10 * k), fill=INK, width=W(4.5 * scale))
    else:
        d.arc((c - 7 * k, c - 13 * k, c + 7 * k, c + 1 * k), 190, 25, fill=INK, width=W(4.5 * scale))
        d.line((c + 6 * k, c - 3 * k, c - 6 * k, c + 8 * k, c + 7 * k, c + 8 * k), fill=INK, width=W(4.5 * scale), joint="curve")
    return img


def marker(player):
    """The player's tab, in the player's own colour, on the right side of
    its cursor, which stands one row below the marker's corner; a dark
    numeral names the player. It stays inside the field's frame from column
    0 to 4 and row 0 to 6."""
    w, h = MARKER_W, MARKER_H
    img = Image.new("RGBA", (S(w), S(h)), (0, 0, 0, 0))
    x0, y0, x1, y1 = MARKER_TAB
    colour = PLAYER_COLOURS[player]
    d = ImageDraw.Draw(img)
    box = (S(x0), S(y0), S(x1 + 1) - 1, S(y1 + 1) - 1)
    d.rounded_rectangle(box, radius=S(6), fill=INK)
    d.rounded_rectangle((S(x0 + 2), S(y0 + 2), S(x1 - 1) - 1, S(y1 - 1) - 1), radius=S(5), fill=colour + (255,))
    cx, cy = (x0 + x1 + 1) // 2, (y0 + y1 + 1) // 2
    # the numeral in ink, two grid columns of the font's own shape
    d.line((S(cx - 3), S(cy - 5), S(cx + 1), S(cy - 8), S(cx + 1), S(cy + 8)) if player == 0 else
           (S(cx - 6), S(cy - 5), S(cx - 2), S(cy - 8), S(cx + 4), S(cy - 8), S(cx + 6), S(cy - 4),
            S(cx - 6), S(cy + 7), S(cx + 7), S(cy + 7)), fill=INK, width=W(3.5), joint="curve")
    if player == 0:
        d.line((S(cx - 5), S(cy + 8), S(cx + 7), S(cy + 8)), fill=INK, width=W(3))
    return img


def star(size_px, arms, colour, core, thick):
    n = size_px
    size = (S(n), S(n))
    c = S(n) / 2
    pts = []
    for i in range(arms * 2):
        t = math.pi * i / arms - math.pi / 2
        r = c - S(0.5) if i % 2 == 0 else S(thick)
        pts.append((c + r * math.cos(t), c + r * math.sin(t)))
    mask = A.shape_mask(size, lambda d: d.polygon(pts, fill=255))
    img = A.masked_fill(mask, colour + (255,))
    img.alpha_composite(glow_spot(size, c, c, S(thick), S(thick), core + (255,), 255))
    return clip(img, mask)


def particle(k):
    if k == 0:
        return star(21, 4, (255, 220, 90), (255, 255, 255), 4.5)
    if k == 1:
        return star(15, 4, (255, 140, 40), (255, 240, 160), 4.0)
    return star(19, 6, (120, 230, 255), (255, 255, 255), 4.5)


def move_token():
    w, h = MOVE_W, MOVE_H
    size = (S(w), S(h))
    cx, cy, r = S(40), S(37), S(31)
    mask = A.shape_mask(size, lambda d: d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=255))
    img = outlined(mask, A.radial(S(w), S(h), (255, 236, 140, 255), (190, 110, 20, 255), S(32), S(28), S(36)), 3)
    d = ImageDraw.Draw(img)
    r2 = r - S(6)
    d.ellipse((cx - r2, cy - r2, cx + r2, cy + r2), outline=(140, 76, 10, 255), width=W(3))
    # a footstep: two soles, the game's move
    d.ellipse((S(26), S(22), S(38), S(42)), fill=INK)
    d.ellipse((S(27), S(44), S(37), S(52)), fill=INK)
    d.ellipse((S(42), S(28), S(54), S(48)), fill=INK)
    d.ellipse((S(43), S(50), S(53), S(58)), fill=INK)
    img.alpha_composite(clip(glow_spot(size, S(28), S(20), S(10), S(6), (255, 255, 255, 255), 150), mask))
    return img


def window():
    """A dark, calm plate behind the message: a thin rim and ornaments only
    above and below the band the text stands on."""
    w, h = WINDOW_W, WINDOW_H
    size = (S(w), S(h))
    box = (0, 0, S(w) - 1, S(h) - 1)
    mask = A.shape_mask(size, lambda d: d.rounded_rectangle(box, radius=S(20), fill=255))
    img = A.masked_fill(mask, A.vgradient(S(w), S(h), [(0.0, (44, 30, 84)), (0.5, (20, 12, 44)), (1.0, (34, 18, 60))]))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(box, radius=S(20), outline=INK, width=W(2))
    d.rounded_rectangle((S(2), S(2), S(w - 2), S(h - 2)), radius=S(18), outline=(255, 200, 80, 255), width=W(3))
    d.rounded_rectangle((S(5), S(5), S(w - 5), S(h - 5)), radius=S(15), outline=INK, width=W(1))
    for y in (S(26), S(h - 26)):
        d.line((S(60), y, S(w - 60), y), fill=(150, 100, 200, 255), width=W(3))
        for x in (S(44), S(w - 44)):
            d.regular_polygon((x, y, S(7)), 4, fill=(255, 200, 80, 255))
    return clip(img, mask)


def save(img, w, h, name):
    A.save_sprite(A.shrink(img, w, h), name)


def make_sprites():
    for i, fn in enumerate((element_fire, element_water, element_earth, element_air)):
        save(fn(), ELEMENT_W, ELEMENT_H, "element%d.png" % i)
    save(element_block(), BLOCK_W, BLOCK_H, "elementB.png")
    for f in (0, 1):
        save(cursor(f), CURSOR_W, CURSOR_H, "cursor%d.png" % f)
    for p in (0, 1):
        save(marker(p), MARKER_W, MARKER_H, "marker%d.png" % p)
    for k, n in enumerate((21, 15, 19)):
        save(particle(k), n, n, "particle%d.png" % k)
    save(move_token(), MOVE_W, MOVE_H, "movecount.png")
    save(window(), WINDOW_W, WINDOW_H, "window.png")


if __name__ == "__main__":
    make_sprites()
