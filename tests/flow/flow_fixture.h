// The flow's tests run in a temporary working folder that holds a link to
// the game's data, with SDL's dummy drivers and the game's real pictures.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "rules/game_state.h"

// Writes a file of the working folder.
void write_file(const char *name, const std::string &content);
// The bytes of a file of the working folder, empty when missing.
std::string read_file(const char *name);
// A running game of the mode with an empty field and the first player at (x, y).
GameState test_game(uint16_t mode, int x = 2, int y = 3);
// Reads the settings from a file holding just these four values.
void set_settings(int sound, int music, int touch);
