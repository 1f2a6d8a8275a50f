// The set-up's own steps, open to the rules' tests.
#pragma once
#include "game_state.h"

// Puts both players in the bottom corners with their first elements.
void place_players(GameState &g);
