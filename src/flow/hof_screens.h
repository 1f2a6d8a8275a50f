// The hall-of-fame view and the name entry of a finished single-player game.
#pragma once
#include <cstdint>

#include "persist/hall_of_fame.h"
#include "rules/game_state.h"

constexpr int NAME_LAST = 28; // the last character a name entry writes


// Shows both tables until confirm.
void hof_view_screen();
// Places the first player's score; when it earns a row, lets the player name it.
void hof_name_entry(GameState &g);
// A window close during name entry: the entry keeps its name as typed, caret removed.
void hof_name_entry_close();
