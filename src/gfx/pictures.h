// The video start-up and what it loads: SDL, the display, the canvas, the
// 23 pictures in the display's format and the help text.
#pragma once
#include <SDL.h>

// Opens SDL and the display, makes the canvas, loads everything; start-up calls it once.
int gfx_init();
// Loads one picture converted to the display format into out; 1 when done.
int gfx_load_image(const char *path, SDL_Surface **out);
// Loads all 23 pictures (every one attempted) and the help text; 1 when every picture loaded.
int gfx_load_images();
// Reads a text file into help_text.
int help_load(const char *path);
