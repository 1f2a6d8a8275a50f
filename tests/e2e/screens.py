"""What each screen of the game should show, as reduced displays, and ways to
tell from a screenshot which screen is up and where its highlight stands."""

import os

from harness import Canvas, SOURCE_DATA, canvas_box, match

MENU_ITEMS = ["CONTINUE LAST GAME", "NEW ARCADE GAME", "NEW TACTIC GAME", "MULTIPLAYER",
              "HALL OF FAME", "HELP", "EXIT"]

_cache = {}


def cached(key, make):
    if key not in _cache:
        _cache[key] = make()
    return _cache[key]


def menu_plain():
    def make():
        c = Canvas("splash")
        c.text_centred(332, 240, "< MAIN MENU >")
        for i, item in enumerate(MENU_ITEMS):
            c.text_centred(332, 285 + 36 * i, item)
        return c.display()
    return cached("menu", make)


def menu_row_box(i):
    n = len(MENU_ITEMS[i]) + 4
    return canvas_box(332 - 8 * n, 285 + 36 * i - 4, 332 + 8 * n, 285 + 36 * i + 36)


def is_menu(shot):
    """The menu: its title line and its unlit items where they belong."""
    title = match(shot, menu_plain(), canvas_box(228, 240, 436, 272))
    top = match(shot, menu_plain(), canvas_box(0, 0, 800, 200))
    return title > 0.95 and top > 0.85


def menu_highlight(shot):
    """The highlighted item: the one row that does not show its plain text."""
    scores = [match(shot, menu_plain(), menu_row_box(i)) for i in range(7)]
    low = min(range(7), key=lambda i: scores[i])
    others = [s for i, s in enumerate(scores) if i != low]
    if scores[low] > 0.9 or min(others) < scores[low] + 0.05:
        return None
    return low


def help_lines():
    """The help text in the game's 128-byte line slots."""
    slots = []
    path = os.path.join(SOURCE_DATA, "text", "help.txt")
    with open(path, "rb") as f:
        for line in f.read().decode("latin-1").splitlines(keepends=True):
            while len(line) > 127:
                slots.append(line[:127])
                line = line[127:]
            slots.append(line)
    return slots


def help_view(top):
    def make():
        c = Canvas("help")
        lines = help_lines()
        for i in range(19):
            if top + i < len(lines):
                line = lines[top + i]
                c.text(408 - 8 * len(line), 7 + 30 * i, line.rstrip("\r\n"))
        return c.display()
    return cached(("help", top), make)


def help_top(shot, candidates):
    """Which of the candidate top lines the help view shows, or None."""
    box = canvas_box(0, 0, 800, 600)
    best = max(candidates, key=lambda t: match(shot, help_view(t), box))
    return best if match(shot, help_view(best), box) > 0.93 else None


def hof_view(tables):
    def make():
        c = Canvas("help")
        for t, (title, y) in enumerate((("BEST ARCADE SCORES", 37), ("BEST TACTIC SCORES", 337))):
            c.text_centred(408, y, title)
            for i, (name, score) in enumerate(tables[t]):
                c.text_centred(408, y + 30 + 30 * i, "#%d - %s - %8d" % (i + 1, name, score))
        return c.display()
    return cached(("hof", repr(tables)), make)


DEFAULT_TABLES = [[("QUILBO" + " " * 23, 7000 - 1000 * i) for i in range(7)]] * 2


def is_hof(shot, tables=DEFAULT_TABLES):
    return match(shot, hof_view(tables), canvas_box(40, 30, 760, 580)) > 0.93


def hof_name_shows(shot, tables, table, row, chars):
    """The first chars characters of one row's name, exactly as the tables give them."""
    text = "#%d - %s - %8d" % (row + 1, tables[table][row][0], tables[table][row][1])
    x = 408 - 8 * len(text) + 16 * 5
    y = (37, 337)[table] + 30 + 30 * row
    return match(shot, hof_view(tables), canvas_box(x, y, x + 16 * chars, y + 32)) > 0.97


def game_panel(background, texts):
    """The side-panel or top texts of a game screen over its background."""
    def make():
        c = Canvas(background)
        for x, y, text in texts:
            c.text(x, y, text)
        return c.display()
    return cached(("panel", background, repr(texts)), make)


def shows_texts(shot, background, texts, threshold=0.97):
    """Each text at its place, over the background."""
    expected = game_panel(background, texts)
    return all(match(shot, expected, canvas_box(x, y, x + 16 * len(t), y + 32)) > threshold
               for x, y, t in texts)


def is_black(shot):
    px = shot.load()
    dark = sum(1 for y in range(0, 240, 8) for x in range(0, 320, 8) if max(px[x, y]) < 16)
    return dark > 0.98 * 30 * 40
