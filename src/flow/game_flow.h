// The program entry's parts: start-up in its fixed order, the loop over the
// screens, and the decisions that join them.
// Called by main.
#pragma once
#include "rules/game_state.h"

// The one game record of the run, all zero at start.
extern GameState game_state;

// Registers SDL_Quit to run at exit and seeds the random source; returns 1.
int seed_random();
// Takes the best scores to beat from the top of each hall-of-fame table; returns 1.
int refresh_best(GameState &g);
// Brings the game up; 0 when ready, otherwise the exit status of the failed step.
int flow_start();
// Runs the screens from the main menu until "EXIT".
void flow_screen_loop(GameState &g);
// A window close on a desktop: saves a running single-player game as back would, then ends.
void flow_window_closed();
