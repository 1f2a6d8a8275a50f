// The font's own parts, open to the drawing's tests.
#pragma once
#include <cstdint>

// The rising bonus text; one global instance, idle while frames_left is 0.
struct BonusText {
    int16_t x, y;        // first character's top-left corner
    int16_t text_index;  // 1..5, message code - 7
    int16_t frames_left; // frames it still rises
};

extern BonusText bonus_text;
extern uint16_t bonus_wave_phase; // 0..15, never reset
extern const int16_t wave_offsets[16];

// The bonus text of text_index 1..5, null for any other index.
const char *bonus_text_of(int text_index);

// Splits the loaded font into its rows of cells, each blitted from its own
// top (made at start-up: a glyph is then drawn without walking the rows above it).
void text_split_font();
