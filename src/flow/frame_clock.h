// Frame pacing of the screens: 60 ms from the clock reading at a frame's start,
// waited out by the platform.
#pragma once
#include <SDL.h>

#include "rules/frame.h"

// Checks first, then sleeps until 60 ms have passed: a late frame runs on at once.
void frame_wait(Uint32 start);
// Sleeps at least once, then until 60 ms have passed: even a late frame yields.
void frame_wait_at_least_once(Uint32 start);
