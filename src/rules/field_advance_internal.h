// The field advance's own parts, open to the rules' tests.
#pragma once
#include "field_advance.h"

// Picks the next block pattern for the mode and starts its emission.
void choose_pattern(GameState &g);
// Fills one row with fresh pairs, one empty cell and any pending pattern blocks.
void generate_row(GameState &g, int row);
// A pair of two different elements below n, the first drawn in the high nibble.
uint16_t random_pair(int n);
// The first stored row of pattern p in PATTERN_ROWS.
int pattern_first_row(int p);
