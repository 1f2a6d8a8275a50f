// Frame pacing of the screens: 60 ms from the clock reading at a frame's start,
// waited out by the platform (1 ms at a time on the device and a desktop).
// Called by every screen's frame loop.
#pragma once
#include <SDL.h>

constexpr Uint32 FRAME_MS = 60;

// Checks first, then sleeps 1 ms between checks (the play loop's wait).
void frame_wait(Uint32 start);
// Sleeps 1 ms at least once, then until 60 ms have passed (the other screens' wait).
void frame_wait_at_least_once(Uint32 start);
