"""The game's presenter in Python: an 800x600 canvas down to the 320x240
display, one canvas row per display row (row floor(5r/2)), five canvas pixels
averaged into two, on RGB565 values."""

from PIL import Image

DISPLAY_W, DISPLAY_H = 320, 240
CANVAS_W, CANVAS_H = 800, 600


def to565(c):
    return ((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3)


def from565(v):
    r, g, b = (v >> 11) & 31, (v >> 5) & 63, v & 31
    return ((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2))


def avg(a, b):
    return (a & b) + (((a ^ b) & 0xF7DE) >> 1)


def canvas_box(x1, y1, x2, y2):
    """A canvas rectangle as the display rectangle that shows it."""
    return (x1 * 2 // 5, y1 * 2 // 5, (x2 * 2 + 4) // 5, (y2 * 2 + 4) // 5)


def reduce_565(canvas):
    """The display's 240 rows of 320 RGB565 values the presenter makes of canvas."""
    src = canvas.convert("RGB")
    assert src.size == (CANVAS_W, CANVAS_H)
    data = src.load()
    rows = []
    for r in range(DISPLAY_H):
        s = (CANVAS_H * r) // DISPLAY_H
        row = [to565(data[x, s]) for x in range(CANVAS_W)]
        out = []
        for i in range(DISPLAY_W // 2):
            p0, p1, p2, p3, p4 = row[5 * i: 5 * i + 5]
            a, b, c, d = avg(p0, p1), avg(p1, p2), avg(p2, p3), avg(p3, p4)
            out += [avg(a, b), avg(c, d)]
        rows.append(out)
    return rows


def reduce_canvas(canvas, expand=from565):
    """The display picture (320x240 RGB) the presenter makes of canvas, each
    RGB565 value widened by expand."""
    out = Image.new("RGB", (DISPLAY_W, DISPLAY_H))
    od = out.load()
    for r, row in enumerate(reduce_565(canvas)):
        for x, v in enumerate(row):
            od[x, r] = expand(v)
    return out


def save_display(canvas, path, zoom=3):
    """Saves the reduced picture, enlarged without smoothing for viewing."""
    small = reduce_canvas(canvas)
    small.save(path.replace(".png", "_320.png"))
    small.resize((320 * zoom, 240 * zoom), Image.NEAREST).save(path)
    return small
