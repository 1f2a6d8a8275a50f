// The saved game "autosave.tlvr": one single-player game left with back,
// resumed by "CONTINUE LAST GAME". 116 bytes, fixed layout, little-endian.
#pragma once
#include <cstdint>

#include "rules/game_state.h"

constexpr long SAVE_FILE_SIZE = 116;
extern const char SAVE_FILE_NAME[];

// Writes the game to the saved-game file whole; 1 when written, 0 when it failed and the old file stays.
int save_write(const GameState &g);
// Reads the saved game into g; 1 when read, 0 when the file is missing, not a regular file,
// of the wrong length or holds a game the rules cannot reach, g untouched.
int save_load(GameState &g);
