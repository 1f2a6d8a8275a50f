// The game's start-up from the program entry to the first frame of the logo
// sequence shown, for counting its instructions (qemu-arm on the handheld's
// builds): settings, tables, video, pictures, audio, sounds and music.
// Run from a folder holding data/; SDL's dummy drivers.
#include "count_markers.h"
#include "flow/game_flow.h"
#include "platform/platform.h"

#include <unistd.h>

// The first frame handed to the screen ends the count and the program (the
// dummy driver's flip itself does nothing).
static bool first_frame(SDL_Surface *)
{
    count_stop();
    _exit(0);
}

int main()
{
    plat_set_flip_hook(first_frame);
    count_start();
    flow_start();
    return 4; // no frame was shown
}
