// A fixed, seedable stream of pressed directions for long runs of the rules,
// independent of the game's own random source.
#pragma once
#include <cstdint>

#include "rules/game_step.h"

struct ScriptInput {
    uint32_t state;
};

inline uint32_t script_next(ScriptInput &s)
{
    s.state ^= s.state << 13;
    s.state ^= s.state >> 17;
    s.state ^= s.state << 5;
    return s.state;
}

// Raises some directions on top of those still pending: most frames nothing,
// sometimes one, now and then two at once.
inline void script_press(ScriptInput &s, DirectionFlags &f)
{
    uint32_t r = script_next(s);
    if (r % 8 >= 3)
        return;
    int8_t *flags[4] = {&f.left, &f.right, &f.up, &f.down};
    *flags[(r >> 3) % 4] = 1;
    if ((r >> 5) % 6 == 0)
        *flags[(r >> 7) % 4] = 1;
}

// A player who looks before stepping: mostly presses toward a pair it can
// take (or an empty cell, or away from the bottom row), sometimes anything.
inline void script_press_player(ScriptInput &s, const GameState &g, int p, DirectionFlags &f)
{
    uint32_t r = script_next(s);
    if (r % 4 != 0)
        return; // a press every fourth frame or so
    if ((r >> 2) % 8 == 0) {
        script_press(s, f);
        return;
    }
    const Player &pl = g.players[p];
    const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, 1, -1};
    int8_t *flags[4] = {&f.left, &f.right, &f.up, &f.down};
    int best = -1, best_score = -1;
    for (int k = 0; k < 4; k++) {
        int i = (k + int(r >> 5)) % 4; // rotate the tie-break
        int x = pl.x + dx[i], y = pl.y + dy[i];
        if (x < 0 || x >= FIELD_COLS || y < 0 || y >= FIELD_ROWS)
            continue;
        uint16_t v = g.field[x][y];
        int score;
        if (cell_is_pair(v) && ((v >> 4) == pl.element || (v & 15) == pl.element))
            score = 3;
        else if (v == CELL_EMPTY)
            score = 1;
        else
            continue;
        if (pl.y <= 1 && dy[i] > 0)
            score += 3; // get away from the bottom row
        if (pl.y <= 2 && dy[i] < 0)
            score -= 3;
        if (score > best_score) {
            best_score = score;
            best = i;
        }
    }
    if (best >= 0)
        *flags[best] = 1;
}
