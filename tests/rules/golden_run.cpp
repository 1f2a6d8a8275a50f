// Prints a fixed game of one mode, one line per step, for the golden tests.
// Usage: rules_golden arcade|tactic|multi
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "golden_play.h"
#include "rules/moves_internal.h"

static char cell_char(uint16_t v)
{
    if (v == CELL_EMPTY)
        return '.';
    if (v == CELL_BLOCK)
        return '#';
    if (v == CELL_PLAYER)
        return '@';
    // The bound of 64 keeps the high element within 0 to 3. Pair (0, 1) prints as B and (3, 2),
    // which is 3 * 4 + 2 = 14, as O.
    if (cell_is_pair(v) && v < 64)
        return char('A' + (v >> 4) * 4 + (v & 15)); // B..O, one letter per pair
    return '?';
}

static char dir_char(const DirectionFlags &f)
{
    // Left and up together give 1 + 4 = 5. The flags must be 0 or 1 to stay within the sixteen
    // digits. They are printed after the step, so they show the directions still pending.
    return "0123456789abcdef"[f.left | f.right << 1 | f.up << 2 | f.down << 3];
}

static void print_step(int step, const GameState &g, const DirectionFlags &p1, const DirectionFlags &p2)
{
    // Each row takes its columns and one separator. The top row comes first, and the separator
    // after row 0 is the terminating null, so the string fills the array exactly.
    char field[FIELD_ROWS * (FIELD_COLS + 1)];
    int n = 0;
    for (int r = FIELD_ROWS - 1; r >= 0; r--) {
        for (int c = 0; c < FIELD_COLS; c++)
            field[n++] = cell_char(g.field[c][r]);
        field[n++] = r ? '/' : '\0';
    }
    std::printf("%04d in%c%c run%d t%d/%d m%d b%d s%d,%d w%d,%d best%d p%d,%d,%d q%d,%d,%d "
                "msg%u sfx%d sc%u pat%d/%d c%u %s\n",
                step, dir_char(p1), dir_char(p2), g.running, g.tick, g.tick_reload, g.moves_left,
                g.brooms, g.score[0], g.score[1], g.wins[0], g.wins[1], g.best[g.mode],
                g.players[0].x, g.players[0].y, g.players[0].element, g.players[1].x,
                g.players[1].y, g.players[1].element, g.message, g.sound_flags, g.scroll_count,
                g.pattern, g.pattern_row, combo_count, field);
}

int main(int argc, char **argv)
{
    const GoldenRun *run = argc == 2 ? golden_run_named(argv[1]) : nullptr;
    // A wrong call ends before anything reaches standard output.
    if (!run) {
        std::fprintf(stderr, "usage: %s arcade|tactic|multi\n", argv[0]);
        return 2;
    }
    golden_play(*run, print_step);
    return 0;
}
