"""The browser build's pictures and blits give SDL 1.2's own bytes: each PNG
kind SDL_image reads (paletted with one see-through entry or with partial
transparency, truecolour with and without a transparent colour or alpha, grey,
fewer bits a sample for a palette) and the game's own pictures; grey of fewer
than 8 bits, and 16 bits a sample, differ (the web copy's tools write neither), then blits with every alpha
step SDL treats apart, colour keys, run-length encoding and clipping.

Usage: web_surface_test.py SDL_PROBE WEB_PROBE GRAPHICS_FOLDER"""

import os
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

SDL_PROBE, WEB_PROBE, GRAPHICS = sys.argv[1:4]


def run(probe, *args):
    out = subprocess.run([probe] + list(args), capture_output=True, check=True,
                         env=dict(os.environ, SDL_VIDEODRIVER="dummy"))
    return out.stdout


def pictures(folder):
    """(name, path) of a PNG of each kind."""
    def palette_image(mode_alpha):
        img = Image.new("P", (37, 11))
        img.putpalette([(i * 7) % 256 for i in range(768)])
        img.putdata([(x * 5 + y * 3) % 256 for y in range(11) for x in range(37)])
        return img
    made = []
    img = palette_image(None)
    img.save(os.path.join(folder, "p_one.png"), transparency=3)
    made.append("p_one")
    img.save(os.path.join(folder, "p_partial.png"), transparency=bytes([255, 0, 128] + [255] * 10))
    made.append("p_partial")
    img.save(os.path.join(folder, "p_two.png"), transparency=bytes([0, 255, 0]))
    made.append("p_two")
    img.save(os.path.join(folder, "p_plain.png"))
    made.append("p_plain")
    rgb = Image.new("RGB", (29, 13))
    rgb.putdata([((x * 37) % 256, (y * 53) % 256, (x * y * 11) % 256) for y in range(13) for x in range(29)])
    rgb.save(os.path.join(folder, "rgb.png"))
    rgb.save(os.path.join(folder, "rgb_key.png"), transparency=rgb.getpixel((3, 4)))
    rgba = rgb.convert("RGBA")
    rgba.putalpha(Image.new("L", rgb.size, 90))
    rgba.save(os.path.join(folder, "rgba.png"))
    grey = rgb.convert("L")
    grey.save(os.path.join(folder, "grey.png"))
    grey.convert("LA").save(os.path.join(folder, "grey_alpha.png"))
    made += ["rgb", "rgb_key", "rgba", "grey", "grey_alpha"]
    small = Image.new("P", (13, 7))
    small.putpalette([(i * 29) % 256 for i in range(48)])
    small.putdata([(x + y) % 16 for y in range(7) for x in range(13)])
    small.save(os.path.join(folder, "p_4bit.png"), bits=4, transparency=5)
    made.append("p_4bit")
    two = Image.new("P", (29, 5))
    two.putpalette([10, 20, 30, 200, 100, 50])
    two.putdata([(x * 3 + y) % 2 for y in range(5) for x in range(29)])
    two.save(os.path.join(folder, "p_1bit.png"), bits=1, transparency=0)
    made.append("p_1bit")

    return [(n, os.path.join(folder, n + ".png")) for n in made]


class WebSurfaces(unittest.TestCase):
    def test_pictures_of_every_kind(self):
        with tempfile.TemporaryDirectory(prefix="talvor-png-") as folder:
            cases = pictures(folder)
            cases += [(n, os.path.join(GRAPHICS, n)) for n in sorted(os.listdir(GRAPHICS)) if n.endswith(".png")]
            for name, path in cases:
                with self.subTest(picture=name):
                    self.assertEqual(run(WEB_PROBE, "picture", path), run(SDL_PROBE, "picture", path))

    def test_blits(self):
        web, sdl = run(WEB_PROBE, "blits").split(b"case"), run(SDL_PROBE, "blits").split(b"case")
        self.assertEqual(len(web), len(sdl))
        for w, s in zip(web, sdl):
            with self.subTest(case=s.split(b"\n")[0].decode()):
                self.assertTrue(w == s, "first lines: %r / %r" % (w[:80], s[:80]))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
