// One frame of the play screen drawn from the game record, with the
// effects its events raise (sparks, bonus text, milestone map).
#pragma once
#include "rules/game_state.h"

#include <cstdint>

constexpr int SCREEN_FIELD_LEFT = 32;
constexpr int SCREEN_FIELD_BOTTOM = 527; // top edge of row 0
constexpr int SCREEN_CELL_W = 128;
constexpr int SCREEN_CELL_H = 64;
constexpr int SCREEN_SHAKE = 4;

// Draws one frame of the play screen for g onto the canvas; writes only g.message.
void draw_game_screen(GameState &g);
