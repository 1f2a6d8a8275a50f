// The advance of the field: shift, new row, block patterns, brooms, carrying
// and crushing the players; and the arcade speed.
#pragma once
#include <cstdint>

#include "game_state.h"

constexpr int PATTERN_COUNT = 14;       // arcade draws from all of them
constexpr int PATTERN_COUNT_TACTIC = 6; // tactic from the first 6
constexpr int PATTERN_COUNT_MULTI = 10; // two players from the first 10
constexpr int PATTERN_STORED_ROWS = 77;

extern const int16_t PATTERN_HEIGHTS[PATTERN_COUNT];
extern const int8_t PATTERN_ROWS[PATTERN_STORED_ROWS][FIELD_COLS];

// One advance; 0 when it crushed a player, otherwise 1 (always 1 while not running).
int advance_field(GameState &g);
// Empties rows 0..6, then advances the field count times.
void fill_field(GameState &g, int count);
// Recomputes tick_reload from the mode and the scores.
void update_speed(GameState &g);
// The arcade's frames between advances at this score.
int16_t arcade_interval(int32_t score);
