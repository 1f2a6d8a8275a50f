// The two sequences that run frames of their own: the start-up logo fade
// and the score milestone map that interrupts play.
#pragma once
#include <cstdint>

constexpr int MILESTONE_COUNT = 7;
constexpr int32_t MILESTONE_FIRST = 2000; // each next one doubles
constexpr int MILESTONE_SQUARE = 50;
constexpr int MILESTONE_BLINKS = 32;

// Fades the logo in and out over about 3.7 s, reading no input.
void gfx_splash();
// Shows the milestone map with the crossed square blinking, if the step crosses one,
// then drops what was pressed meanwhile.
void gfx_milestone_map(int32_t previous, int32_t current);
