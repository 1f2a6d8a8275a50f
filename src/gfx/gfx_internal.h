// The drawing's own steps, shared with the graphics tests; no other module
// includes this.
#pragma once
#include <cstdint>

// The first milestone that the step previous -> current crosses upward, or -1.
int milestone_crossed(int32_t previous, int32_t current);
// The bonus text of text_index 1..5, null for any other index.
const char *bonus_text_of(int text_index);
