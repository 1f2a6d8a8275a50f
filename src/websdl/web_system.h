// What the page's SDL offers beyond SDL's own interface: the files of the
// page's folder, and the frame's sleep that hands control back to the page.
#pragma once
#include <SDL.h>
#include <cstddef>

// The whole file, malloc'ed (the caller frees it); null when it cannot be read.
Uint8 *web_read_file(const char *path, size_t *size);
// Sleeps until SDL_GetTicks reads tick (a frame's end): on a timer, then yielding.
void web_wait_until_tick(Uint32 tick);
