// The hall-of-fame view and the name entry of a finished single-player game.
#pragma once
#include <cstdint>

#include "persist/hall_of_fame.h"
#include "rules/game_state.h"

constexpr int16_t KB_NONE = 0;  // no keyboard picture
constexpr int16_t KB_UPPER = 1; // keyboard at (185, 185): tactic entries
constexpr int16_t KB_LOWER = 2; // keyboard at (185, 315): arcade entries
constexpr int NAME_LAST = 28;   // the last character a name entry writes

// Where the next typed character goes, 0..29; 29 is past the last character.
extern int16_t caret;
// Both live for the whole run: the caret's blink and the sparks' drizzle.
extern uint16_t caret_blink_counter;
extern uint16_t hof_spark_counter;

// Shows both tables until confirm.
void hof_view_screen();
// Places the first player's score; when it earns a row, lets the player name it.
// placed: a page left during the game's end already placed it (as a blank entry).
void hof_name_entry(GameState &g, bool placed = false);
// A page left during name entry: stores the tables with the name as typed, and the entry goes on.
void hof_name_entry_store();
// A window close during name entry: the entry keeps its name as typed, caret removed.
void hof_name_entry_close();
// Draws one frame of the tables over the help picture, with the keyboard at kb.
void hof_draw(HofTable *tables, int16_t kb);
// Writes c at the caret, when the caret is on a character.
void name_put_char(int16_t caret_pos, int8_t c, char *name);
// Writes a space at the caret, when the caret is on a character.
void name_blank(int16_t caret_pos, char *name);
// Toggles the caret's underscore every second call.
void name_blink(int16_t caret_pos, char *name);
