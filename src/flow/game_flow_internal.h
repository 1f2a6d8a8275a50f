// The program entry's own decisions, open to the flow's tests.
#pragma once
#include "flow/game_flow.h"
#include "rules/game_state.h"

// Acts on the menu's chosen item: sets up or loads a game; returns the next screen.
FlowState flow_menu_choice(GameState &g, int item);
// Acts on the play loop's result: saves, or sets up the next game; returns the next screen.
FlowState flow_play_result(GameState &g, int result);
// Registers SDL_Quit to run at exit and seeds the random source from the clock and the system's; returns 1.
int seed_random();
// Takes the best scores to beat from the top of each hall-of-fame table; returns 1.
int refresh_best(GameState &g);
// A window close on a desktop: saves a running single-player game as back would, then ends.
void flow_window_closed();
