// The canvas reduced to the display every frame.
#pragma once
#include <cstdint>

#include "platform/platform.h"

// Canvas row of display row r: floor(5r / 2).
inline int present_canvas_row(int r) { return (PLAT_CANVAS_H * r) / PLAT_DISPLAY_H; }

// Reduces the canvas onto the display and flips it: one frame shown.
int gfx_present();
