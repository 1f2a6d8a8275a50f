// The screens' own steps, shared with the flow's tests; no other module
// includes this.
#pragma once
#include <cstdint>

#include "flow/game_flow.h"
#include "rules/game_state.h"

// Acts on the menu's chosen item: sets up or loads a game; returns the next screen.
FlowState flow_menu_choice(GameState &g, int item);
// Acts on the play loop's result: saves, or sets up the next game; returns the next screen.
FlowState flow_play_result(GameState &g, int result);
// A window close on a desktop: saves a running single-player game as back would, then ends.
void flow_window_closed();
// One frame's scroll of the help view from the pad; raises the click for any move.
void help_scroll(GameState &g, int16_t &top);
// One frame's choice among confirm, back and broom; returns whether to leave, with the result.
bool play_take_command(GameState &g, int &result);
// One frame's game step with the directions pressed on the pad.
void play_step(GameState &g);
