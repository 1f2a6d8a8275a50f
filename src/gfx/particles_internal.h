// The sparks' pool itself, open to the drawing's tests and benchmarks.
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
