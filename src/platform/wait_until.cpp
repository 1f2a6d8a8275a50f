// The device and the desktop wait out a frame 1 ms at a time.
#include "platform/platform.h"

void plat_wait_until(Uint32 deadline)
{
    while (Sint32(plat_get_ticks() - deadline) < 0)
        plat_delay(1);
}
