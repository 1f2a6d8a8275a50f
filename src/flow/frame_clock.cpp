#include "flow/frame_clock.h"

#include "platform/platform.h"

void frame_wait(Uint32 start) { plat_wait_until(start + FRAME_MS); }

// A frame still short of 60 ms sleeps in the wait itself; only a late one
// needs the 1 ms of its own.
void frame_wait_at_least_once(Uint32 start)
{
    if (Uint32(plat_get_ticks() - start) >= FRAME_MS)
        plat_delay(1);
    plat_wait_until(start + FRAME_MS);
}
