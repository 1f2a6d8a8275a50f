// Sparks: bursts of four that fly up from a point, fall and die, in one
// fixed pool shared by every screen.
#pragma once
#include <cstdint>

constexpr int MAX_BURSTS = 35;
constexpr int SPARKS_PER_BURST = 4;
constexpr int BURST_LIFE = 50;
constexpr int SPARK_PULL = 4; // added to dy every frame

// One burst; the slot is free while life <= 0.
struct ParticleBurst {
    int16_t x[SPARKS_PER_BURST]; // spark centres
    int16_t y[SPARKS_PER_BURST];
    int16_t dx[SPARKS_PER_BURST]; // pixels per frame
    int16_t dy[SPARKS_PER_BURST]; // pixels per frame, positive downward
    int16_t life;
};

extern ParticleBurst particle_bursts[MAX_BURSTS];

// Starts a burst at (x, y) in the first free slot, or restarts slot 0.
void particles_spawn(int16_t x, int16_t y);
// Moves every live burst one frame on.
void particles_update();
// Draws every live spark with a randomly chosen spark picture.
void particles_draw();
