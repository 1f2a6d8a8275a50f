// The help screen: the help text over the help picture, 19 lines at a time,
// scrolled by lines and by pages.
#pragma once
#include <cstdint>

#include "rules/game_state.h"

constexpr int HELP_VISIBLE_LINES = 19;
constexpr int HELP_PAGE_STEP = 9;

// Runs the screen until confirm or back; the GameState only carries the click sound.
void help_run(GameState &g);
