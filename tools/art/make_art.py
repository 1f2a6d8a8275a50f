#!/usr/bin/python3
"""Regenerates every picture under data/graphics and data/text/help.txt.
The font comes first: the scenes draw their labels with it, and the scenes
reuse the sprites."""

import os
import artlib as A
import font
import helptext
import scenes
import sprites


def main():
    os.makedirs(A.GRAPHICS, exist_ok=True)
    font.make_font()
    sprites.make_sprites()
    scenes.make_scenes()
    helptext.make_help()


if __name__ == "__main__":
    main()
