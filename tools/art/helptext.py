"""data/text/help.txt: the help screen's text. The screen centres each line
by its stored length, so every line of a block is padded with spaces to the
block's width: a block comes out as one aligned column, centred as a whole.
Key tables are laid out in two columns, the second starting at one place.
Prose reads best in sentence case in the display's 5x7 font, whose small
letters keep their ascenders and descenders; titles stay in capitals."""

import os
import artlib as A

MAX_LINE = 46       # 16 pixels a character inside the help picture's frame

TITLE, PROSE, TABLE, GAP = "title", "prose", "table", "gap"

BLOCKS = [
    (TITLE, "TALVOR - A PUZZLE OF THE FOUR ELEMENTS"),
    (GAP,),
    (TITLE, "- THE GOAL -"),
    (PROSE, """\
Walk the field and take pairs of elements.
The field advances down one row at a time
and a new row of pairs enters at the top.
Now and then stone blocks come with it."""),
    (GAP,),
    (TITLE, "- TAKING PAIRS -"),
    (PROSE, """\
You carry one element: fire, water, earth
or air. Step onto a pair that holds your
element to take it: you score 10 and now
carry the other element of that pair.
Empty cells can be crossed freely. Blocks,
and pairs without your element, bar your
way. Standing in the bottom row when the
field advances, you must be able to take
what arrives there - or you are crushed
and the game is over."""),
    (GAP,),
    (TITLE, "- THE THREE MODES -"),
    (PROSE, """\
Arcade: the field advances on a clock
that runs faster as your score grows.
Tactic: no clock. The field advances
after a few moves; the coins show how
many moves are left.
Multiplayer: two players on one machine,
timed. Whoever is crushed loses the game;
the match is counted in wins."""),
    (GAP,),
    (TITLE, "- SCORING AND BONUSES -"),
    (TABLE, [("Every pair taken", "+10"),
             ("Combo, 3rd pair in a row", "+10"),
             ("Big combo, 4th pair in a row", "+20"),
             ("Mega combo, 5th pair in a row", "+40"),
             ("Field mastered, no pair left", "+100")]),
    (GAP,),
    (PROSE, """\
A step onto an empty cell or a refused
step breaks the combo.
You win a new broom every 100 advances.
In arcade and tactic games a broom
empties your whole column at once.
Milestones at 2000, 4000 ... 128000."""),
    (GAP,),
    (TITLE, "- CONTROLS ON THE HANDHELD -"),
    (TABLE, [("Stick", "move"),
             ("Button 0", "confirm"),
             ("Button 1", "broom"),
             ("Button 2", "back, saves a solo game"),
             ("Button 3", "erase a letter"),
             ("Buttons 4, 5", "page up, page down")]),
    (GAP,),
    (TITLE, "- CONTROLS ON A KEYBOARD -"),
    (TABLE, [("Arrow keys", "move"),
             ("Enter", "confirm"),
             ("Space, left Ctrl", "broom"),
             ("Escape", "back"),
             ("Backspace", "erase a letter"),
             ("Page Up, Down", "page up, down"),
             ("W A S D", "second player"),
             ("F11", "full screen"),
             ("F12", "screenshot")]),
    (GAP,),
    (PROSE, "A game pad works like the handheld."),
    (GAP,),
    (TITLE, "- THE HALL OF FAME -"),
    (PROSE, """\
The best seven arcade and tactic scores
are kept. Type your name and confirm."""),
    (GAP,),
    (TITLE, "GOOD LUCK, KEEPER OF THE ELEMENTS!"),
]


def table_lines(rows):
    """Two columns: names left, a dotted leader, the second column starting
    at one place; a column of numbers is set flush right."""
    name_w = max(len(n) for n, _ in rows)
    value_w = max(len(v) for _, v in rows)
    numbers = all(v.lstrip("+").isdigit() for _, v in rows)
    lines = []
    for name, value in rows:
        lead = name + " " + "." * (name_w - len(name) + 2) + " "
        lines.append(lead + (value.rjust(value_w) if numbers else value.ljust(value_w)))
    return lines


def block_lines(block):
    kind = block[0]
    if kind == GAP:
        return [""]
    if kind == TITLE:
        return [block[1]]
    lines = block[1].splitlines() if kind == PROSE else table_lines(block[1])
    width = max(len(line) for line in lines)
    return [line.ljust(width) for line in lines]


def help_lines():
    lines = []
    for block in BLOCKS:
        lines += block_lines(block)
    return lines


def make_help():
    lines = help_lines()
    for n, line in enumerate(lines, 1):
        assert len(line) <= MAX_LINE, "help line %d is too long" % n
        assert all(32 <= ord(c) <= 126 for c in line), "help line %d" % n
    os.makedirs(A.TEXT, exist_ok=True)
    with open(os.path.join(A.TEXT, "help.txt"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    make_help()
