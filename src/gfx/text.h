// The bitmap font: plain, centred and wave text, the rising bonus text of
// the game screen, and the translucent message window.
#pragma once
#include <cstdint>

constexpr int FONT_CELL_W = 16;
constexpr int FONT_CELL_H = 32;
constexpr int FONT_CELLS_PER_ROW = 14;
constexpr int BONUS_TEXT_FRAMES = 30;
constexpr int BONUS_TEXT_RISE = 10;

// Draws text with its first character's top-left corner at (x, y).
void gfx_draw_text(int16_t x, int16_t y, const char *text);
// Draws text with its middle on column cx.
void gfx_draw_text_centred(int16_t cx, int16_t y, const char *text);
// Draws text with each character bobbing by wave_offsets from phase on.
void gfx_draw_wave_text(int16_t x, int16_t y, const char *text, int16_t phase);
// Arms the bonus text of a message code 8..12 at (x, y).
void bonus_text_start(int message, int16_t x, int16_t y);
// Moves an active bonus text up by one frame.
void bonus_text_step();
// Draws an active bonus text and advances its wave.
void bonus_text_draw();
// Draws the window picture at (x, y) with text centred in it.
void gfx_message_window(int16_t x, int16_t y, const char *text);
