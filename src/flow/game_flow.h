// The program entry's parts: start-up in its fixed order, the loop over the
// screens, and the decisions that join them.
#pragma once
#include "rules/game_state.h"

// The screens of the loop.
enum FlowState { FLOW_MENU, FLOW_PLAY, FLOW_HELP, FLOW_HOF_ENTRY, FLOW_HOF_VIEW, FLOW_EXIT };

// The one game record of the run, all zero at start.
extern GameState game_state;
// The screen now running, for a window close.
extern FlowState flow_state;

// Brings the game up; 0 when ready, otherwise the exit status of the failed step.
int flow_start();
// The test seam: a watcher sees each start-up step end; null for none.
enum FlowStartStep { FLOW_VIDEO_UP, FLOW_AUDIO_UP, FLOW_SPLASH_DONE };
typedef void (*FlowStartWatch)(FlowStartStep step);
void flow_set_start_watch(FlowStartWatch watch);
// Runs the screens from the main menu until "EXIT".
void flow_screen_loop(GameState &g);
