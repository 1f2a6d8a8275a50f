// The moves' own parts, open to the rules' tests.
#pragma once
#include "game_state.h"

// 1 when no cell of the field holds a pair.
int field_mastered(const GameState &g);
