// The drawing record's helpers, shared by the drawing's files; no other module
// includes this.
#pragma once
#include <SDL.h>

// Blits the whole picture onto the canvas with its top-left corner at (x, y).
void blit_at(SDL_Surface *picture, int x, int y);
// SDL run-length encodes a picture, allocating, at its first blit, whatever
// part of it is blitted: one pixel onto the canvas, now, so that no frame does it.
void encode_by_a_first_blit(SDL_Surface *picture);
// Halves rounding toward minus infinity, for centring a picture larger than its room too.
inline int floor_half(int v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }
