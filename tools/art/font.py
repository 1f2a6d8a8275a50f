"""The font sheet: 16x32 cells, 14 a row, characters 32 to 126.

Glyphs come from DejaVu Sans Mono Bold (Debian's fonts-dejavu-core, Bitstream
Vera licence; the zero from DejaVu Sans Bold), stretched upward and thickened so that every stroke keeps at
least three canvas pixels after the display's 2.5x reduction, then filled with
a warm gold and ringed with a dark outline that keeps them readable on any
background."""

from PIL import Image, ImageDraw, ImageFont, ImageFilter
import artlib as A

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"
ZERO_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SIZE = 19          # em size before the vertical stretch
STRETCH = 1.45     # glyphs are drawn taller than the face
WIDEN = 1.18       # and a little wider, to fill the cell
BASELINE = 24      # baseline row inside the 32-row cell
SS = 8
FILL_TOP = (255, 252, 232)
FILL_BOTTOM = (255, 196, 92)
OUTLINE = (24, 14, 36)


def glyph_coverage(face, ch, widen=WIDEN):
    """Anti-aliased coverage of one glyph in a 16x32 cell."""
    hr = int(round(32 * SS / STRETCH))
    wr = int(round(16 * SS / widen))
    m = Image.new("L", (wr, hr), 0)
    d = ImageDraw.Draw(m)
    adv = face.getlength(ch)
    x = (wr - adv) / 2
    d.text((x, BASELINE * SS / STRETCH), ch, font=face, fill=255, anchor="ls")
    m = m.filter(ImageFilter.MaxFilter(7))  # thicken: +3/8 px each side
    return m.resize((16, 32), Image.BOX)


def make_glyph(face, ch):
    if ch == "0":
        # The monospace zero carries a dot that reads as an 8 on the display.
        plain = ImageFont.truetype(ZERO_FILE, int(SIZE * SS))
        cov = glyph_coverage(plain, ch, WIDEN * 0.602 / 0.696)
    elif ch == "=":
        # Two clear bars with a dark gap that no display row can miss.
        cov = Image.new("L", (16, 32), 0)
        ImageDraw.Draw(cov).rectangle((2, 9, 13, 13), fill=255)
        ImageDraw.Draw(cov).rectangle((2, 19, 13, 23), fill=255)
    else:
        cov = glyph_coverage(face, ch)
    solid = cov.point(lambda v: 255 if v >= 72 else 0)
    ring = solid.filter(ImageFilter.MaxFilter(3))
    shadow = A.offset(solid, 1, 2)
    outline = Image.composite(Image.new("L", solid.size, 255), ring, shadow)
    cell = Image.new("RGBA", (16, 32), (0, 0, 0, 0))
    grad = A.vgradient(16, 32, [(0.0, FILL_TOP), (0.35, FILL_TOP), (0.85, FILL_BOTTOM), (1.0, FILL_BOTTOM)])
    for y in range(32):
        for x in range(16):
            if outline.getpixel((x, y)) or solid.getpixel((x, y)):
                c = cov.getpixel((x, y)) / 255.0
                if not solid.getpixel((x, y)):
                    c = 0.0
                col = A.mix(OUTLINE, grad.getpixel((x, y))[:3], min(1.0, c * 1.25))
                cell.putpixel((x, y), col + (255,))
    return cell


def make_font():
    face = ImageFont.truetype(FONT_FILE, int(SIZE * SS))
    sheet = Image.new("RGBA", (16 * 14, 32 * 7), (0, 0, 0, 0))
    for code in range(32, 127):
        g = code - 32
        sheet.alpha_composite(make_glyph(face, chr(code)), dest=(16 * (g % 14), 32 * (g // 14)))
    A.save_sprite(sheet, "font.png")


if __name__ == "__main__":
    make_font()
