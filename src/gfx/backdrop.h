// A screen's background, kept as the rows the display shows and drawn onto those rows.
#pragma once
#include <SDL.h>

// Covers the canvas from (0, 0) with a screen's background (a background, splash, help or logo).
void gfx_draw_backdrop(SDL_Surface *picture);
