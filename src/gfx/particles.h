// Sparks: bursts of four that fly up from a point, fall and die, in one
// fixed pool shared by every screen.
#pragma once
#include <cstdint>

// Starts a burst at (x, y) in the first free slot, or restarts slot 0.
void particles_spawn(int16_t x, int16_t y);
// Moves every live burst one frame on.
void particles_update();
// Draws every live spark with a randomly chosen spark picture.
void particles_draw();
