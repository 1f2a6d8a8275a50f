// Prints a fixed game of one mode, one line per step, for the golden tests.
// Usage: rules_golden arcade|tactic|multi
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "rules/game_step.h"
#include "rules/moves.h"
#include "script_input.h"

static char cell_char(uint16_t v)
{
    if (v == CELL_EMPTY)
        return '.';
    if (v == CELL_BLOCK)
        return '#';
    if (v == CELL_PLAYER)
        return '@';
    if (cell_is_pair(v) && v < 64)
        return char('A' + (v >> 4) * 4 + (v & 15)); // B..O, one letter per pair
    return '?';
}

static char dir_char(const DirectionFlags &f)
{
    return "0123456789abcdef"[f.left | f.right << 1 | f.up << 2 | f.down << 3];
}

static void print_step(int step, const GameState &g, const DirectionFlags &p1, const DirectionFlags &p2)
{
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
    struct Run {
        const char *name;
        uint16_t mode;
        int steps;
    } runs[] = {{"arcade", MODE_ARCADE, 2500}, {"tactic", MODE_TACTIC, 800}, {"multi", MODE_MULTI, 1200}};
    const Run *run = nullptr;
    for (const Run &r : runs)
        if (argc == 2 && std::strcmp(argv[1], r.name) == 0)
            run = &r;
    if (!run) {
        std::fprintf(stderr, "usage: %s arcade|tactic|multi\n", argv[0]);
        return 2;
    }
    std::srand(2026);
    ScriptInput script{0xC0FFEEu + run->mode};
    GameState g{};
    g.mode = run->mode;
    g.best[MODE_ARCADE] = g.best[MODE_TACTIC] = 300;
    new_match(g);
    // The first game starts late in the advance schedule, so that the run
    // sees block patterns and a new broom within its few thousand frames.
    g.scroll_count = 85;
    DirectionFlags p1{}, p2{};
    for (int step = 0; step < run->steps; step++) {
        if (!g.running)
            new_game(g); // as the next game of a match, or a new game from the menu
        g.sound_flags = 0;
        script_press_player(script, g, 0, p1);
        script_press_player(script, g, 1, p2);
        if (run->mode != MODE_MULTI && script_next(script) % 151 == 0)
            sweep_column(g);
        game_step(g, p1, p2);
        print_step(step, g, p1, p2);
        if (g.message >= MSG_COMBO)
            g.message = MSG_NONE; // the game screen takes a bonus message once
    }
    return 0;
}
