// The NEON row's own check, open to the drawing's tests.
#pragma once

// Whether this processor has NEON.
bool present_neon_usable();
