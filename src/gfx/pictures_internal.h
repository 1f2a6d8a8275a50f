// The picture loading's own steps, open to the drawing's tests and benchmarks.
#pragma once
#include <SDL.h>

// Loads one picture converted to the display format into out; 1 when done.
int gfx_load_image(const char *path, SDL_Surface **out);
// Reads a text file into help_text.
int help_load(const char *path);
// A new surface holding the picture exactly as SDL_DisplayFormat converts it (opaque 24-bit ones converted faster).
SDL_Surface *gfx_display_format(SDL_Surface *loaded);
// Loads a screen's background as gfx_load_images does: as the display's rows when canvas-sized.
int gfx_load_backdrop(const char *path, SDL_Surface **out);
