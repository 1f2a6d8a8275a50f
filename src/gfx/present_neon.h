// The presenter's row in NEON registers, built for every ARM target that can have NEON.
#pragma once
#include <cstdint>

// One 800-pixel canvas row to one 320-pixel display row, eight display pixels
// per step; run it only where present_neon_usable() says so.
void present_row_neon(const uint16_t *src, uint16_t *dst);
