// The hall-of-fame view and the name entry of a finished single-player game.
#pragma once
#include <cstdint>

#include "persist/hall_of_fame.h"
#include "rules/game_state.h"

constexpr int NAME_LAST = 28; // the last character a name entry writes


// Shows both tables until confirm.
void hof_view_screen();
// Places the first player's score; when it earns a row, lets the player name it.
// placed: a page left during the game's end already placed it (as a blank entry).
void hof_name_entry(GameState &g, bool placed = false);
// A page left during name entry: stores the tables with the name as typed, and the entry goes on.
void hof_name_entry_store();
// A window close during name entry: the entry keeps its name as typed, caret removed.
void hof_name_entry_close();
