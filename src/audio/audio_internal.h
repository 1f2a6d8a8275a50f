// The audio module's own parts, open to its tests.
#pragma once
#include <SDL.h>
#include <cstdio>

// A module file of this length read through a small window onto it; one
// reader serves at a time, and closing it leaves the file open.
SDL_RWops *mus_track_reader(FILE *file, long size);
