// The sequences' own parts, open to the drawing's tests.
#pragma once
#include <cstdint>

// The first milestone that the step previous -> current crosses upward, or -1.
int milestone_crossed(int32_t previous, int32_t current);
