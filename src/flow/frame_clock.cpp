#include "flow/frame_clock.h"

#include "platform/platform.h"

void frame_wait(Uint32 start)
{
    while (Uint32(plat_get_ticks() - start) < FRAME_MS)
        plat_delay(1);
}

void frame_wait_at_least_once(Uint32 start)
{
    do
        plat_delay(1);
    while (Uint32(plat_get_ticks() - start) < FRAME_MS);
}
