"""The font sheet: 16x32 cells, 14 a row, characters 32 to 126.

Every glyph is drawn on a grid of 5 columns by 8 rows (7 for capitals, one
below for descenders and the underscore) laid out for the display's 5:2
reduction: rows are kept or dropped whole, so each grid row is 3 canvas rows
and always shows; columns are blended in threes, so every run of light or
dark in a glyph row is at least 2 canvas pixels wide and every stroke a
display pixel keeps. Each glyph sits on a dark plate that rings it by 2
pixels and 3 rows, so text reads over any background."""

import itertools
from PIL import Image
import artlib as A

# Canvas columns of the five grid columns; the centre one and the sides are 3 wide.
COLUMNS = ((1, 3), (4, 5), (6, 8), (9, 10), (11, 13))
ROW_TOP, ROW_H = 4, 3           # grid row k covers canvas rows 4 + 3k .. 6 + 3k
RING_X, RING_Y = 2, 3           # the dark plate's reach beyond the fill
FILL = (255, 234, 160)
PLATE = (24, 14, 36)

GLYPHS = {
    '!': "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#.. .....",
    '"': "#.#.. #.#.. #.#.. ..... ..... ..... ..... .....",
    '#': ".#.#. .#.#. ##### .#.#. ##### .#.#. .#.#. .....",
    '$': "..#.. .#### #.#.. .###. ..#.# ####. ..#.. .....",
    '%': "##... ##..# ...#. ..#.. .#... #..## ...## .....",
    '&': ".##.. #..#. #.#.. .#... #.#.# #..#. .##.# .....",
    "'": "..#.. ..#.. .#... ..... ..... ..... ..... .....",
    '(': "...#. ..#.. .#... .#... .#... ..#.. ...#. .....",
    ')': ".#... ..#.. ...#. ...#. ...#. ..#.. .#... .....",
    '*': "..... ..#.. #.#.# .###. #.#.# ..#.. ..... .....",
    '+': "..... ..#.. ..#.. ##### ..#.. ..#.. ..... .....",
    ',': "..... ..... ..... ..... ..... .##.. ..#.. .#...",
    '-': "..... ..... ..... ##### ..... ..... ..... .....",
    '.': "..... ..... ..... ..... ..... .##.. .##.. .....",
    '/': "....# ...#. ...#. ..#.. .#... .#... #.... .....",
    '0': ".###. #...# #..## #.#.# ##..# #...# .###. .....",
    '1': "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###. .....",
    '2': ".###. #...# ....# ..##. .#... #.... ##### .....",
    '3': "##### ...#. ..#.. ...#. ....# #...# .###. .....",
    '4': "...#. ..##. .#.#. #..#. ##### ...#. ...#. .....",
    '5': "##### #.... ####. ....# ....# #...# .###. .....",
    '6': "..##. .#... #.... ####. #...# #...# .###. .....",
    '7': "##### ....# ...#. ..#.. .#... .#... .#... .....",
    '8': ".###. #...# #...# .###. #...# #...# .###. .....",
    '9': ".###. #...# #...# .#### ....# ...#. .##.. .....",
    ':': "..... .##.. .##.. ..... .##.. .##.. ..... .....",
    ';': "..... .##.. .##.. ..... .##.. .##.. ..#.. .#...",
    '<': "...#. ..#.. .#... #.... .#... ..#.. ...#. .....",
    '=': "..... ..... ##### ..... ##### ..... ..... .....",
    '>': ".#... ..#.. ...#. ....# ...#. ..#.. .#... .....",
    '?': ".###. #...# ....# ...#. ..#.. ..... ..#.. .....",
    '@': ".###. #...# #.### #.#.# #.##. #.... .###. .....",
    'A': ".###. #...# #...# ##### #...# #...# #...# .....",
    'B': "####. #...# #...# ####. #...# #...# ####. .....",
    'C': ".###. #...# #.... #.... #.... #...# .###. .....",
    'D': "###.. #..#. #...# #...# #...# #..#. ###.. .....",
    'E': "##### #.... #.... ####. #.... #.... ##### .....",
    'F': "##### #.... #.... ####. #.... #.... #.... .....",
    'G': ".###. #...# #.... #.### #...# #...# .#### .....",
    'H': "#...# #...# #...# ##### #...# #...# #...# .....",
    'I': ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###. .....",
    'J': "..### ...#. ...#. ...#. ...#. #..#. .##.. .....",
    'K': "#...# #..#. #.#.. ##... #.#.. #..#. #...# .....",
    'L': "#.... #.... #.... #.... #.... #.... ##### .....",
    'M': "#...# ##.## #.#.# #.#.# #...# #...# #...# .....",
    'N': "#...# #...# ##..# #.#.# #..## #...# #...# .....",
    'O': ".###. #...# #...# #...# #...# #...# .###. .....",
    'P': "####. #...# #...# ####. #.... #.... #.... .....",
    'Q': ".###. #...# #...# #...# #.#.# #..#. .##.# .....",
    'R': "####. #...# #...# ####. #.#.. #..#. #...# .....",
    'S': ".#### #.... #.... .###. ....# ....# ####. .....",
    'T': "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.. .....",
    'U': "#...# #...# #...# #...# #...# #...# .###. .....",
    'V': "#...# #...# #...# #...# #...# .#.#. ..#.. .....",
    'W': "#...# #...# #...# #.#.# #.#.# #.#.# .#.#. .....",
    'X': "#...# #...# .#.#. ..#.. .#.#. #...# #...# .....",
    'Y': "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#.. .....",
    'Z': "##### ....# ...#. ..#.. .#... #.... ##### .....",
    '[': ".###. .#... .#... .#... .#... .#... .###. .....",
    '\\': "#.... .#... .#... ..#.. ...#. ...#. ....# .....",
    ']': ".###. ...#. ...#. ...#. ...#. ...#. .###. .....",
    '^': "..#.. .#.#. #...# ..... ..... ..... ..... .....",
    '_': "..... ..... ..... ..... ..... ..... ..... #####",
    '`': ".#... ..#.. ...#. ..... ..... ..... ..... .....",
    'a': "..... ..... .###. ....# .#### #...# .#### .....",
    'b': "#.... #.... #.##. ##..# #...# #...# ####. .....",
    'c': "..... ..... .###. #.... #.... #...# .###. .....",
    'd': "....# ....# .##.# #..## #...# #...# .#### .....",
    'e': "..... ..... .###. #...# ##### #.... .###. .....",
    'f': "..##. .#..# .#... ###.. .#... .#... .#... .....",
    'g': "..... ..... .#### #...# #...# .#### ....# .###.",
    'h': "#.... #.... #.##. ##..# #...# #...# #...# .....",
    'i': "..#.. ..... .##.. ..#.. ..#.. ..#.. .###. .....",
    'j': "...#. ..... ..##. ...#. ...#. ...#. #..#. .##..",
    'k': "#.... #.... #..#. #.#.. ##... #.#.. #..#. .....",
    'l': ".##.. ..#.. ..#.. ..#.. ..#.. ..#.. .###. .....",
    'm': "..... ..... ##.#. #.#.# #.#.# #...# #...# .....",
    'n': "..... ..... #.##. ##..# #...# #...# #...# .....",
    'o': "..... ..... .###. #...# #...# #...# .###. .....",
    'p': "..... ..... ####. #...# #...# ####. #.... #....",
    'q': "..... ..... .#### #...# #...# .#### ....# ....#",
    'r': "..... ..... #.##. ##..# #.... #.... #.... .....",
    's': "..... ..... .###. #.... .###. ....# ####. .....",
    't': ".#... .#... ###.. .#... .#... .#..# ..##. .....",
    'u': "..... ..... #...# #...# #...# #..## .##.# .....",
    'v': "..... ..... #...# #...# #...# .#.#. ..#.. .....",
    'w': "..... ..... #...# #...# #.#.# #.#.# .#.#. .....",
    'x': "..... ..... #...# .#.#. ..#.. .#.#. #...# .....",
    'y': "..... ..... #...# #...# #...# .#### ....# .###.",
    'z': "..... ..... ##### ...#. ..#.. .#... ##### .....",
    '{': "...#. ..#.. ..#.. .#... ..#.. ..#.. ...#. .....",
    '|': "..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..#.. .....",
    '}': ".#... ..#.. ..#.. ...#. ..#.. ..#.. .#... .....",
    '~': "..... ..... .#... #.#.# ...#. ..... ..... .....",
}


def _display_row(mask, phase):
    """A canvas row of ink (1) and plate (0) as the display shows it when
    it starts at a canvas column of the given phase (0..4): each display
    pixel weighs three canvas pixels 1/4, 1/2, 1/4."""
    row = [0.0] * (5 + phase) + [1.0 if v else 0.0 for v in mask] + [0.0] * 10
    row += [0.0] * (-len(row) % 5)
    out = []
    for i in range(0, len(row), 5):
        p = row[i:i + 5]
        out += [(p[0] + 2 * p[1] + p[2]) / 4, (p[2] + 2 * p[3] + p[4]) / 4]
    return out, 5 + phase


def _touching(a, b):
    """Display pixels whose three canvas pixels meet canvas columns a..b-1."""
    return [j for j in range(2 * ((b + 4) // 5) + 2)
            if any(a <= c < b for c in range(5 * (j // 2) + 2 * (j % 2), 5 * (j // 2) + 2 * (j % 2) + 3))]


def _runs(mask):
    out, x = [], 0
    while x < len(mask):
        e = x
        while e < len(mask) and mask[e] == mask[x]:
            e += 1
        out.append((mask[x], x, e))
        x = e
    return out


def gaps_open(mask):
    """Whether every gap between two strokes of a canvas row stays open at
    every phase: some display pixel touching it is darker than the ink on
    either side by a quarter of the ink-to-plate contrast."""
    runs = _runs(mask)
    for phase in range(5):
        d, shift = _display_row(mask, phase)
        for k in range(1, len(runs) - 1):
            ink, s, e = runs[k]
            if ink:
                continue
            gap = min(d[j] for j in _touching(s + shift, e + shift))
            left = max(d[j] for j in _touching(runs[k - 1][1] + shift, runs[k - 1][2] + shift))
            right = max(d[j] for j in _touching(runs[k + 1][1] + shift, runs[k + 1][2] + shift))
            # with a margin for the display's rounding down
            if gap > min(left, right) - 0.3:
                return False
    return True


def _strokes_show(mask):
    """Every stroke lights some display pixel at least halfway at every phase."""
    runs = _runs(mask)
    for phase in range(5):
        d, shift = _display_row(mask, phase)
        for ink, s, e in runs:
            if ink and max(d[j] for j in _touching(s + shift, e + shift)) < 0.5:
                return False
    return True


def _spans_mask(spans):
    m = [False] * 16
    for x0, x1 in spans:
        for x in range(x0, x1 + 1):
            m[x] = True
    return m


_ROWS = {}


def row_mask(pattern):
    """The canvas columns of one grid row. The grid columns give the first
    guess; where a gap would close at some phase, the edges of the runs move
    by a pixel or two (the fill may widen to column 14 when it must) to
    the nearest layout whose gaps all stay open, keeping strokes 2 wide."""
    if pattern in _ROWS:
        return _ROWS[pattern]
    base = []
    for c, v in enumerate(pattern):
        x0, x1 = COLUMNS[c]
        if base and base[-1][0] == v:
            base[-1][2] = x1
        else:
            base.append([v, x0, x1])
    spans = [(x0, x1) for v, x0, x1 in base if v == "#"]
    best = None
    mask = _spans_mask(spans)
    if not spans or gaps_open(mask):
        best = (0, mask)
    else:
        edges = [e for x0, x1 in spans for e in (x0, x1 + 1)]
        moves = itertools.product(range(-2, 3), repeat=len(edges))
        for shift in moves:
            e = [a + b for a, b in zip(edges, shift)]
            if e[0] < 1 or e[-1] > 15 or any(e[i] - e[i - 1] < 2 for i in range(1, len(e))):
                continue
            m = _spans_mask([(e[i], e[i + 1] - 1) for i in range(0, len(e), 2)])
            if not gaps_open(m):
                continue
            cost = sum(abs(v) for v in shift) + 4 * (e[-1] > 14) + 6 * (not _strokes_show(m))
            cost += abs(sum(shift[:1] + shift[-1:]))  # keep the glyph centred
            if best is None or cost < best[0]:
                best = (cost, m)
    if best is None and "#.#.#" in pattern:
        # three strokes cannot stand apart in 14 columns at every phase: the
        # middle one joins the sides, which keep the notch between them
        best = (0, row_mask(pattern.replace("#.#.#", "##.##")))
    if best is None:
        raise ValueError("no layout keeps the gaps of %r open" % pattern)
    _ROWS[pattern] = best[1]
    return best[1]


def grid_mask(ch):
    """16x32 list of rows, True where the glyph's fill is."""
    cells = [[False] * 16 for _ in range(32)]
    if ch == " ":
        return cells
    for k, row in enumerate(GLYPHS[ch].split()):
        mask = row_mask(row)
        for y in range(ROW_TOP + ROW_H * k, ROW_TOP + ROW_H * (k + 1)):
            cells[y] = list(mask)
    return cells


def plate_mask(fill):
    """The dark ring: the fill grown by RING_X and RING_Y, gaps inside a row
    closed, and no lone pixel left between plate and cell edge."""
    plate = [[False] * 16 for _ in range(32)]
    for y in range(32):
        for x in range(16):
            if fill[y][x]:
                for yy in range(max(0, y - RING_Y), min(32, y + RING_Y + 1)):
                    for xx in range(max(0, x - RING_X), min(16, x + RING_X + 1)):
                        plate[yy][xx] = True
    for row in plate:
        xs = [x for x in range(16) if row[x]]
        if not xs:
            continue
        for x in range(xs[0], xs[-1] + 1):
            row[x] = True
        # a single see-through pixel at a cell edge would blend to a mid-tone
        if xs[0] == 1:
            row[0] = True
        if xs[-1] == 14:
            row[15] = True
    return plate


def make_glyph(ch):
    fill = grid_mask(ch)
    plate = plate_mask(fill)
    cell = Image.new("RGBA", (16, 32), (0, 0, 0, 0))
    for y in range(32):
        for x in range(16):
            if fill[y][x]:
                cell.putpixel((x, y), FILL + (255,))
            elif plate[y][x]:
                cell.putpixel((x, y), PLATE + (255,))
    return cell


def make_font():
    assert len(GLYPHS) == 94
    sheet = Image.new("RGBA", (16 * 14, 32 * 7), (0, 0, 0, 0))
    for code in range(32, 127):
        g = code - 32
        sheet.alpha_composite(make_glyph(chr(code)), dest=(16 * (g % 14), 32 * (g // 14)))
    A.save_sprite(sheet, "font.png")


if __name__ == "__main__":
    make_font()
