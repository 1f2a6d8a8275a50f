// The help screen's own steps, open to the flow's tests.
#pragma once
#include <cstdint>

#include "rules/game_state.h"

// One frame's scroll of the help view from the pad; raises the click for any move.
void help_scroll(GameState &g, int16_t &top);
// Holds the top line in bounds (written back) and draws the view.
void help_draw(int16_t &top);
