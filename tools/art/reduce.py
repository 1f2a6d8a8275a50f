"""The game's presenter in Python: an 800x600 canvas down to the 320x240
display, one canvas row per display row (row floor(5r/2)), five canvas pixels
averaged into two, on RGB565 values."""

from PIL import Image


def to565(c):
    return ((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3)


def from565(v):
    r, g, b = (v >> 11) & 31, (v >> 5) & 63, v & 31
    return ((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2))


def avg(a, b):
    return (a & b) + (((a ^ b) & 0xF7DE) >> 1)


def reduce_canvas(canvas):
    """The display picture (320x240 RGB) the presenter makes of canvas."""
    src = canvas.convert("RGB")
    assert src.size == (800, 600)
    data = src.load()
    out = Image.new("RGB", (320, 240))
    od = out.load()
    for r in range(240):
        s = (600 * r) // 240
        row = [to565(data[x, s]) for x in range(800)]
        for i in range(160):
            p0, p1, p2, p3, p4 = row[5 * i: 5 * i + 5]
            a, b, c, d = avg(p0, p1), avg(p1, p2), avg(p2, p3), avg(p3, p4)
            od[2 * i, r] = from565(avg(a, b))
            od[2 * i + 1, r] = from565(avg(c, d))
    return out


def save_display(canvas, path, zoom=3):
    """Saves the reduced picture, enlarged without smoothing for viewing."""
    small = reduce_canvas(canvas)
    small.save(path.replace(".png", "_320.png"))
    small.resize((320 * zoom, 240 * zoom), Image.NEAREST).save(path)
    return small
