"""data/text/help.txt: the help screen's text. The screen centres each line
by its stored length, so every line of a block is padded with spaces to the
block's width: a block comes out as one aligned column, centred as a whole.
Key tables are laid out in two columns, the second starting at one place.
Capitals read best in the display's 5x7 font."""

import os
import artlib as A

MAX_LINE = 46       # 16 pixels a character inside the help picture's frame

TITLE, PROSE, TABLE, GAP = "title", "prose", "table", "gap"

BLOCKS = [
    (TITLE, "TALVOR - A PUZZLE OF THE FOUR ELEMENTS"),
    (GAP,),
    (TITLE, "- THE GOAL -"),
    (PROSE, """\
WALK THE FIELD AND TAKE PAIRS OF ELEMENTS.
THE FIELD ADVANCES DOWN ONE ROW AT A TIME
AND A NEW ROW OF PAIRS ENTERS AT THE TOP.
NOW AND THEN STONE BLOCKS COME WITH IT."""),
    (GAP,),
    (TITLE, "- TAKING PAIRS -"),
    (PROSE, """\
YOU CARRY ONE ELEMENT: FIRE, WATER, EARTH
OR AIR. STEP ONTO A PAIR THAT HOLDS YOUR
ELEMENT TO TAKE IT: YOU SCORE 10 AND NOW
CARRY THE OTHER ELEMENT OF THAT PAIR.
EMPTY CELLS CAN BE CROSSED FREELY. BLOCKS,
AND PAIRS WITHOUT YOUR ELEMENT, BAR YOUR
WAY. STANDING IN THE BOTTOM ROW WHEN THE
FIELD ADVANCES, YOU MUST BE ABLE TO TAKE
WHAT ARRIVES THERE - OR YOU ARE CRUSHED
AND THE GAME IS OVER."""),
    (GAP,),
    (TITLE, "- THE THREE MODES -"),
    (PROSE, """\
ARCADE: THE FIELD ADVANCES ON A CLOCK
THAT RUNS FASTER AS YOUR SCORE GROWS.
TACTIC: NO CLOCK. THE FIELD ADVANCES
AFTER A FEW MOVES; THE COINS SHOW HOW
MANY MOVES ARE LEFT.
MULTIPLAYER: TWO PLAYERS ON ONE MACHINE,
TIMED. WHOEVER IS CRUSHED LOSES THE GAME;
THE MATCH IS COUNTED IN WINS."""),
    (GAP,),
    (TITLE, "- SCORING AND BONUSES -"),
    (TABLE, [("EVERY PAIR TAKEN", "+10"),
             ("COMBO, 3RD PAIR IN A ROW", "+10"),
             ("BIG COMBO, 4TH PAIR IN A ROW", "+20"),
             ("MEGA COMBO, 5TH PAIR IN A ROW", "+40"),
             ("FIELD MASTERED, NO PAIR LEFT", "+100")]),
    (GAP,),
    (PROSE, """\
A STEP ONTO AN EMPTY CELL OR A REFUSED
STEP BREAKS THE COMBO.
YOU WIN A NEW BROOM EVERY 100 ADVANCES.
IN ARCADE AND TACTIC GAMES A BROOM
EMPTIES YOUR WHOLE COLUMN AT ONCE.
MILESTONES AT 2000, 4000 ... 128000."""),
    (GAP,),
    (TITLE, "- CONTROLS ON THE HANDHELD -"),
    (TABLE, [("STICK", "MOVE"),
             ("BUTTON 0", "CONFIRM"),
             ("BUTTON 1", "BROOM"),
             ("BUTTON 2", "BACK, SAVES A SOLO GAME"),
             ("BUTTON 3", "ERASE A LETTER"),
             ("BUTTONS 4, 5", "PAGE UP, PAGE DOWN")]),
    (GAP,),
    (TITLE, "- CONTROLS ON A KEYBOARD -"),
    (TABLE, [("ARROW KEYS", "MOVE"),
             ("ENTER", "CONFIRM"),
             ("SPACE, LEFT CTRL", "BROOM"),
             ("ESCAPE", "BACK"),
             ("BACKSPACE", "ERASE A LETTER"),
             ("PAGE UP, DOWN", "PAGE UP, DOWN"),
             ("W A S D", "SECOND PLAYER"),
             ("F11", "FULL SCREEN"),
             ("F12", "SCREENSHOT")]),
    (GAP,),
    (PROSE, "A GAME PAD WORKS LIKE THE HANDHELD."),
    (GAP,),
    (TITLE, "- THE HALL OF FAME -"),
    (PROSE, """\
THE BEST SEVEN ARCADE AND TACTIC SCORES
ARE KEPT. TYPE YOUR NAME AND CONFIRM."""),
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
