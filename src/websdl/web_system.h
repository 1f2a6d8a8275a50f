// What the browser build's stand-ins for SDL share among themselves.
#pragma once
#include <SDL.h>
#include <cstddef>

// The whole file, malloc'ed (the caller frees it); null when it cannot be read.
Uint8 *web_read_file(const char *path, size_t *size);
// The page's events, the pads' buttons, into the event queue.
void web_pump_events();
// Shows a 320x240 RGB565 picture on the page's canvas (one putImageData).
void web_show_display(const SDL_Surface *display);
// Sleeps until SDL_GetTicks reads tick (a frame's end): on a timer, then yielding.
void web_wait_until_tick(Uint32 tick);
