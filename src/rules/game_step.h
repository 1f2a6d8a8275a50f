// One frame of a running game in each mode: the taken moves, their bookkeeping,
// the timed or move-budgeted advance and the end of the game.
#pragma once
#include <cstdint>

#include "game_state.h"

// A player's direction flags, raised by input and not yet taken.
struct DirectionFlags {
    int8_t left;
    int8_t right;
    int8_t up;
    int8_t down;
};

// Lowers a raised flag (exactly 1); returns 1 when it was raised, otherwise 0.
inline int take_flag(int8_t &flag)
{
    if (flag != 1)
        return 0;
    flag = 0;
    return 1;
}

enum Direction { DIR_NONE, DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN };

// The game step of the mode; p2 is taken only in two-player games.
void game_step(GameState &g, DirectionFlags &p1, DirectionFlags &p2);
