// The play loop's own steps, open to the flow's tests.
#pragma once
#include "rules/game_state.h"

// One frame's choice among confirm, back and broom; returns whether to leave, with the result.
bool play_take_command(GameState &g, int &result);
// One frame's game step with the directions pressed on the pad.
void play_step(GameState &g);
