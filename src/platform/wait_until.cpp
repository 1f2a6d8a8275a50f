// The device and the desktop sleep what is left of a wait in one call, so a
// frame wakes the game once instead of every millisecond; a sleep lasts at
// least what it was asked, and the 1 ms steps stay for a clock that says
// otherwise.
#include "platform/platform.h"

void plat_wait_until(Uint32 deadline)
{
    Sint32 left = Sint32(deadline - plat_get_ticks());
    if (left > 0)
        plat_delay(Uint32(left));
    while (Sint32(plat_get_ticks() - deadline) < 0)
        plat_delay(1);
}
