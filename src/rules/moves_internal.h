// The moves' own parts, open to the rules' tests.
#pragma once
#include <cstdint>

#include "game_state.h"

// Scoring moves in a row of the first player; lives for the whole run,
// so a combo may continue from one game into the next.
extern uint16_t combo_count;

// 1 when no cell of the field holds a pair.
int field_mastered(const GameState &g);
