// The main menu: seven items over the splash picture, a wave-text highlight
// moved with the stick, a burst of sparks at each change.
#pragma once
#include <cstdint>

#include "flow/menu_items.h"
#include "rules/game_state.h"

// Runs the menu until confirm; the GameState only carries the click sound.
int menu_run(GameState &g);
