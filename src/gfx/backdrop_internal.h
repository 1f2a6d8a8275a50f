// The backgrounds' bookkeeping, shared with the picture loading and open to the drawing's tests.
#pragma once
#include <SDL.h>

// The picture cut to the rows the display shows when it is canvas-sized (a new
// surface, null when none can be made), else the picture itself.
SDL_Surface *backdrop_rows_of(SDL_Surface *loaded);
// Marks a converted picture as holding the display's rows only, for gfx_draw_backdrop.
void backdrop_remember(SDL_Surface *rows);
// Whether gfx_draw_backdrop draws this picture row by row.
bool backdrop_is_shown_rows(const SDL_Surface *picture);
// Forgets every mark, before the pictures are loaded again.
void backdrop_forget_all();
