// The set-up of a match and of a game in the one game record.
#pragma once
#include "game_state.h"

// Clears both wins, then sets up a new game.
void new_match(GameState &g);
// Sets up a fresh game in the current mode, keeping wins, best, mode, moves_left, sound_flags.
void new_game(GameState &g);
