// One frame of a running game in each mode: the taken moves, their bookkeeping,
// the timed or move-budgeted advance and the end of the game.
// Called by the play loop once per frame while the game runs.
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

enum Direction { DIR_NONE, DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN };

// Takes the first raised flag in the order left, right, up, down and lowers it;
// the others stay raised for later frames.
Direction take_direction(DirectionFlags &flags);
// Makes player p's move in direction d; 1 when made, 0 when refused.
int make_move(GameState &g, int p, Direction d);
// The game step of the mode; p2 is taken only in two-player games.
void game_step(GameState &g, DirectionFlags &p1, DirectionFlags &p2);
void arcade_step(GameState &g, DirectionFlags &p1);
void tactic_step(GameState &g, DirectionFlags &p1);
void multi_step(GameState &g, DirectionFlags &p1, DirectionFlags &p2);
