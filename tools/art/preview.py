#!/usr/bin/python3
"""Mock screens of the game composed from data/graphics on the 800x600 canvas
the way the game draws them, reduced like the game's presenter, and saved
in build/preview (or the folder given) to be looked at.

Usage: tools/art/preview.py [folder]"""

import os
import random
import sys
from PIL import Image
import artlib as A
import reduce as R

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "preview")
WAVE = [0, 1, 2, 3, 4, 3, 2, 1, 0, -1, -2, -3, -4, -3, -2, -1]
_cache = {}


def pic(name):
    if name not in _cache:
        _cache[name] = Image.open(os.path.join(A.GRAPHICS, name + ".png")).convert("RGBA")
    return _cache[name]


def blit(canvas, name, x, y, alpha=255):
    p = pic(name)
    if alpha != 255:
        p = p.copy()
        p.putalpha(p.getchannel("A").point(lambda a: alpha if a else 0))
    # clip like SDL does instead of refusing negative positions
    x0, y0 = max(0, -x), max(0, -y)
    if x0 >= p.width or y0 >= p.height:
        return
    canvas.alpha_composite(p.crop((x0, y0, p.width, p.height)), dest=(x + x0, y + y0))


def text(canvas, x, y, s):
    A.draw_text(canvas, pic("font"), x, y, s)


def text_c(canvas, cx, y, s):
    text(canvas, cx - 8 * len(s), y, s)


def wave_text(canvas, x, y, s, phase):
    f = pic("font")
    for k, ch in enumerate(s):
        A.draw_text(canvas, f, x + 16 * k, y + WAVE[(phase + k) % 16], ch)


def sparks(canvas, rnd, n, area):
    for _ in range(n):
        k = rnd.randrange(3)
        p = pic("particle%d" % k)
        x, y = rnd.randrange(area[0], area[2]), rnd.randrange(area[1], area[3])
        blit(canvas, "particle%d" % k, x - p.width // 2, y - p.height // 2)


def fill_field(rnd, blocks=True):
    cells = {}
    for r in range(7):
        for c in range(5):
            v = rnd.random()
            if r >= 5 and v < 0.25:
                cells[(c, r)] = "empty"
            elif blocks and r in (3, 4) and c in (1, 3) and v < 0.7:
                cells[(c, r)] = "block"
            else:
                a = rnd.randrange(4)
                b = (a + 1 + rnd.randrange(3)) % 4
                cells[(c, r)] = (a, b)
    return cells


def game_screen(mode, seed, message=None, players=((2, 1, 3), (3, 4, 0)), moves=4, tick=123, bonus=None):
    rnd = random.Random(seed)
    cv = pic("background%d" % mode).copy()
    cells = fill_field(rnd, blocks=(mode != 2))
    for (c, r), v in cells.items():
        x, y = 32 + 128 * c, 527 - 64 * r
        if any(p[0] == c and p[1] == r for p in players[: (2 if mode == 2 else 1)]) or v == "empty":
            continue
        if v == "block":
            wb, hb = pic("elementB").size
            w0, h0 = pic("element0").size
            blit(cv, "elementB", x - (wb - w0 - 48) // 2, y - (hb - h0) // 2)
        else:
            blit(cv, "element%d" % v[0], x, y)
            blit(cv, "element%d" % v[1], x + 48, y)
    plist = players[: (2 if mode == 2 else 1)]
    for i, (px, py, el) in enumerate(plist):
        blit(cv, "cursor%d" % (seed % 2), 32 + 128 * px, 527 - 64 * py)
        blit(cv, "element%d" % el, 56 + 128 * px, 527 - 64 * py)
    if mode == 2:
        for i, (px, py, el) in enumerate(plist):
            blit(cv, "marker%d" % i, 102 + 128 * px, 463 - 64 * py)
        text(cv, 683, 150, " TIME ")
        text(cv, 683, 214, "%06d" % tick)
        text(cv, 30, 28, "PLAYER-1 WINS: %d" % 3)
        text(cv, 30, 68, "PLAYER-2 WINS: %d" % 12)
    elif mode == 1:
        h = pic("movecount").height
        for k in range(moves):
            blit(cv, "movecount", 690, 185 + h * k)
        text(cv, 683, 150, "MOVES:")
        text(cv, 30, 54, "SCORE : %d" % 4870)
        text(cv, 330, 54, "BEST : %d" % 131250)
        text(cv, 684, 545, "   %02d" % 2)
    else:
        text(cv, 683, 150, " TIME ")
        text(cv, 683, 214, "%06d" % tick)
        text(cv, 30, 54, "SCORE : %d" % 12340)
        text(cv, 330, 54, "BEST : %d" % 98760)
        text(cv, 684, 330, "   %02d" % 3)
    sparks(cv, rnd, 8, (150, 300, 450, 500))
    if bonus:
        wave_text(cv, 160, 300, bonus, 5)
    if message:
        w, h = pic("window").size
        blit(cv, "window", 75, 210, 200)
        text(cv, 75 + w // 2 - 8 * len(message), 210 + h // 2 - 16, message)
    return cv


MENU = ["CONTINUE LAST GAME", "NEW ARCADE GAME", "NEW TACTIC GAME", "MULTIPLAYER", "HALL OF FAME", "HELP", "EXIT"]


def menu_screen(sel):
    cv = pic("splash").copy()
    text_c(cv, 332, 240, "< MAIN MENU >")
    for i, item in enumerate(MENU):
        y = 285 + 36 * i
        if i == sel:
            s = "= %s =" % item
            wave_text(cv, 332 - 8 * len(s), y, s, 3)
        else:
            text_c(cv, 332, y, item)
    sparks(cv, random.Random(sel), 4, (330, 240, 470, 320))
    return cv


def help_screen(top):
    cv = pic("help").copy()
    with open(os.path.join(A.TEXT, "help.txt")) as f:
        lines = f.readlines()
    top = max(0, min(top, len(lines) - 19))
    for i in range(19):
        ln = lines[top + i]
        x = 408 - 8 * len(ln)
        text(cv, x, 7 + 30 * i, ln.rstrip("\r\n"))
    return cv


def hof_screen(kb):
    cv = pic("help").copy()
    names = ["MERLIN", "ISOLDE", "TALVOR MASTER OF ELEMENTS", "ROWAN", "", "", ""]
    text_c(cv, 408, 37, "BEST ARCADE SCORES")
    for i in range(7):
        text_c(cv, 408, 67 + 30 * i, "#%d - %s - %8d" % (i + 1, names[i] or " " * 29, [25600, 12000, 9000, 4000, 0, 0, 0][i]))
    text_c(cv, 408, 337, "BEST TACTIC SCORES")
    for i in range(7):
        text_c(cv, 408, 367 + 30 * i, "#%d - %s - %8d" % (i + 1, (names[(i + 2) % 7] or "AB_"), [8000, 5000, 2200, 1200, 900, 100, 0][i]))
    if kb:
        blit(cv, "keyboard", 185, 315 if kb == 2 else 185)
    sparks(cv, random.Random(kb), 12, (0, 0, 800, 600))
    return cv


def roadmap_screen(k):
    cv = game_screen(0, 7)
    w, h = pic("roadmap").size
    left, top = (800 - w) // 2, (600 - h) // 2
    blit(cv, "roadmap", left, top)
    for i in range(k + 1):
        col = (255, 0, 0, 255) if i < k else (128, 0, 0, 255)
        x, y = left + 96, top + 329 - 51 * i
        cv.paste(col, (x, y, x + 50, y + 50))
    return cv


def logo_screen(alpha):
    cv = Image.new("RGBA", (800, 600), (0, 0, 0, 255))
    blit(cv, "logo", 0, 0, alpha)
    return cv


# Colour-vision simulation matrices (Machado et al. 2009, full severity).
DEUTAN = (0.367, 0.861, -0.228, 0, 0.280, 0.673, 0.047, 0, -0.012, 0.043, 0.969, 0)
PROTAN = (0.152, 1.053, -0.205, 0, 0.115, 0.786, 0.099, 0, -0.004, -0.048, 1.052, 0)


def main():
    os.makedirs(OUT, exist_ok=True)
    shots = {
        "game_arcade": game_screen(0, 1, bonus="COMBO +10"),
        "game_tactic": game_screen(1, 2, moves=3),
        "game_multi": game_screen(2, 3),
        "game_over": game_screen(0, 4, message="CONGRATULATIONS, BEST RESULT : 128000"),
        "game_multi_end": game_screen(2, 5, message="BOTH PLAYERS LOST THE GAME"),
        "menu": menu_screen(1),
        "help_top": help_screen(0),
        "help_end": help_screen(999),
        "hof_view": hof_screen(0),
        "hof_entry_arcade": hof_screen(2),
        "hof_entry_tactic": hof_screen(1),
        "roadmap": roadmap_screen(3),
        "logo": logo_screen(240),
    }
    for name, cv in shots.items():
        cv.convert("RGB").save(os.path.join(OUT, name + "_canvas.png"))
        R.save_display(cv, os.path.join(OUT, name + ".png"))
    # The arcade screen as players without red-green vision see it.
    small = R.reduce_canvas(shots["game_arcade"])
    for name, m in (("deutan", DEUTAN), ("protan", PROTAN)):
        small.convert("RGB", m).resize((960, 720), Image.NEAREST).save(os.path.join(OUT, "game_arcade_%s.png" % name))
    print("previews in", OUT)


if __name__ == "__main__":
    main()
