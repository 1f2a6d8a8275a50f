// The video start-up and what it loads: SDL, the display, the canvas, the
// 23 pictures in the display's format and the help text.
#pragma once

// Opens SDL and the display, makes the canvas, loads everything; once a run.
int gfx_init();
// Loads all 23 pictures (every one attempted) and the help text; 1 when every picture loaded.
int gfx_load_images();
