// The saved game "autosave.tlvr": one single-player game left with back,
// resumed by "CONTINUE LAST GAME". 116 bytes, fixed layout, little-endian.
// Called by the program entry's screen loop.
#pragma once
#include "rules/game_state.h"

constexpr long SAVE_FILE_SIZE = 116;
extern const char SAVE_FILE_NAME[];

// Writes the game to the saved-game file whole; 1 when written, 0 when it failed and the old file stays.
int save_write(const GameState &g);
// Reads the saved game into g; 1 when read, 0 when the file is missing, of the wrong length
// or holds a game the rules cannot play, g untouched.
int save_load(GameState &g);
