#include "flow/frame_clock.h"

#include "platform/platform.h"

void frame_wait(Uint32 start) { plat_wait_until(start + FRAME_MS); }

void frame_wait_at_least_once(Uint32 start)
{
    plat_delay(1);
    plat_wait_until(start + FRAME_MS);
}
