// The game's time step: every screen and sequence runs in frames of 60 ms,
// and the rules' timers count them.
#pragma once
#include <cstdint>

constexpr uint32_t FRAME_MS = 60;
