// One game of the GameState, frame by frame, until the player leaves it.
// The game must be set up, its mode set, before it runs.
#pragma once
#include "rules/game_state.h"

constexpr int PLAY_DONE = 0;    // a finished single-player game acknowledged, or a match left
constexpr int PLAY_SUSPEND = 1; // a running single-player game left with back: save it
constexpr int PLAY_NEXT = 2;    // a finished two-player game acknowledged: next game of the match

// Runs the game; returns PLAY_DONE, PLAY_SUSPEND or PLAY_NEXT.
int play_game(GameState &g);
