// The hall-of-fame screens' own parts, open to the flow's tests.
#pragma once
#include <cstdint>

#include "persist/hall_of_fame.h"

constexpr int16_t KB_NONE = 0;  // no keyboard picture
constexpr int16_t KB_UPPER = 1; // keyboard at (185, 185): tactic entries
constexpr int16_t KB_LOWER = 2; // keyboard at (185, 315): arcade entries

// Where the next typed character goes, 0..29; 29 is past the last character.
extern int16_t caret;
// Both live for the whole run: the caret's blink and the sparks' drizzle.
extern uint16_t caret_blink_counter;
extern uint16_t hof_spark_counter;
// Draws one frame of the tables over the help picture, with the keyboard at kb.
void hof_draw(HofTable *tables, int16_t kb);
// Writes c at the caret, when the caret is on a character.
void name_put_char(int16_t caret_pos, int8_t c, char *name);
// Writes a space at the caret, when the caret is on a character.
void name_blank(int16_t caret_pos, char *name);
// Toggles the caret's underscore every second call.
void name_blink(int16_t caret_pos, char *name);
