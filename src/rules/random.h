// The game's own random source: glibc's rand() algorithm on a state that only
// the game draws from, the same in every build, so that a seed deals the same
// game whatever the sound libraries draw and wherever the game runs.
#pragma once
#include <cstdint>

// Seeds the game's draws (the same numbers as glibc's srand(seed) then rand()) and the music's.
void random_seed(uint32_t seed);
// A number in 0..n-1; the order of calls is part of the game's behaviour.
int random_below(int n);
// A play track's number in 0..n-1, drawn apart from the game's: a track ends when the audio decides.
int random_track_below(int n);
