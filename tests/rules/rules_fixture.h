// Small hand-made positions for the rules tests.
#pragma once
#include <cstdlib>

#include "rules/game_setup.h"
#include "rules/game_state.h"
#include "rules/moves.h"
#include "rules/moves_internal.h"

// A running game of the mode on an empty field, the first player at (x, y)
// carrying element e; the second player off the field unless placed.
inline GameState running_game(uint16_t mode, int x = 0, int y = 0, int e = 0)
{
    GameState g{};
    g.mode = mode;
    g.running = 1;
    g.tick = g.tick_reload = 70;
    g.pattern = g.pattern_row = -1;
    g.brooms = 1;
    g.players[0] = Player{int16_t(x), int16_t(y), int16_t(e)};
    g.players[1] = Player{4, -1, 0};
    g.field[x][y] = CELL_PLAYER;
    combo_count = 0;
    return g;
}

inline void place_second(GameState &g, int x, int y, int e)
{
    g.players[1] = Player{int16_t(x), int16_t(y), int16_t(e)};
    g.field[x][y] = CELL_PLAYER;
}

constexpr uint16_t pair(int a, int b) { return uint16_t((a << 4) | b); }

inline int count_cells(const GameState &g, int row, uint16_t value)
{
    int n = 0;
    for (int c = 0; c < FIELD_COLS; c++)
        n += g.field[c][row] == value;
    return n;
}

inline int count_pairs(const GameState &g, int row)
{
    int n = 0;
    for (int c = 0; c < FIELD_COLS; c++)
        n += cell_is_pair(g.field[c][row]);
    return n;
}
