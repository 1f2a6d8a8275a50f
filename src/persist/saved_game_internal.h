// The saved game's bytes, open to the persistence tests.
#pragma once
#include <cstdint>

#include "persist/saved_game.h"
#include "rules/game_state.h"

// The file's bytes of the game.
void save_encode(const GameState &g, uint8_t bytes[SAVE_FILE_SIZE]);
// Reads a game from the file's bytes into g; 1 when it is one a played game can hold, 0 with g untouched.
int save_decode(const uint8_t bytes[SAVE_FILE_SIZE], GameState &g);
