// A player's moves, the combo and field bonuses, and the broom.
#pragma once
#include <cstdint>

#include "game_state.h"


// One step of player p toward row 6 / row 0 / column 0 / column 4; 1 when made, 0 when refused.
int move_up(GameState &g, int p);
int move_down(GameState &g, int p);
int move_left(GameState &g, int p);
int move_right(GameState &g, int p);
// Combo and field bonuses, messages and sounds after a first-player move (arcade, tactic).
void rate_move(GameState &g, int32_t score_before, int result);
// The broom: empties the first player's column but for player markers.
void sweep_column(GameState &g);
