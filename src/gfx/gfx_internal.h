// The drawing's own helpers and steps, shared by its files and its tests; no
// other module includes this.
#pragma once
#include <SDL.h>
#include <cstdint>

// A new surface holding the picture exactly as SDL_DisplayFormat converts it (opaque 24-bit ones converted faster).
SDL_Surface *gfx_display_format(SDL_Surface *loaded);
// Loads a screen's background as gfx_load_images does: as the display's rows when canvas-sized.
int gfx_load_backdrop(const char *path, SDL_Surface **out);
// The picture cut to the rows the display shows when it is canvas-sized (a new
// surface, null when none can be made), else the picture itself.
SDL_Surface *backdrop_rows_of(SDL_Surface *loaded);
// Marks a converted picture as holding the display's rows only, for gfx_draw_backdrop.
void backdrop_remember(SDL_Surface *rows);
// Whether gfx_draw_backdrop draws this picture row by row.
bool backdrop_is_shown_rows(const SDL_Surface *picture);
// Forgets every mark, before the pictures are loaded again.
void backdrop_forget_all();
// Blits the whole picture onto the canvas with its top-left corner at (x, y).
void blit_at(SDL_Surface *picture, int x, int y);
// Halves rounding toward minus infinity, for centring a picture larger than its room too.
inline int floor_half(int v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }

// The first milestone that the step previous -> current crosses upward, or -1.
int milestone_crossed(int32_t previous, int32_t current);
// The bonus text of text_index 1..5, null for any other index.
const char *bonus_text_of(int text_index);
