// One frame of a running game in each mode: the taken moves, their bookkeeping,
// the timed or move-budgeted advance and the end of the game.
#pragma once
#include <cstdint>

#include "game_state.h"

// A player's direction flags as the input holds them: raised (exactly 1) and not yet taken.
struct DirectionFlags {
    int8_t left;
    int8_t right;
    int8_t up;
    int8_t down;
};

enum Direction { DIR_NONE, DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN };

// The direction each player's step took, DIR_NONE when it took none.
struct StepTaken {
    Direction first;
    Direction second;
};

// The game step of the mode; p2 is taken only in two-player games. Each taken
// direction is lowered in its flags and returned, the others stay raised.
StepTaken game_step(GameState &g, DirectionFlags &p1, DirectionFlags &p2);
