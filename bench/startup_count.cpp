// The game's start-up from the program entry to the first frame of the logo
// sequence shown, for counting its instructions (qemu-arm on the handheld's
// builds): settings, tables, video, pictures, audio, sounds and music.
// Run from a folder holding data/; SDL's dummy drivers.
#include "count_markers.h"
#include "flow/game_flow.h"
#include "platform/platform.h"

#include <unistd.h>

extern "C" int __real__Z9plat_flipP11SDL_Surface(SDL_Surface *display);

// The first frame shown ends the count and the program.
extern "C" int __wrap__Z9plat_flipP11SDL_Surface(SDL_Surface *display)
{
    int result = __real__Z9plat_flipP11SDL_Surface(display);
    count_stop();
    _exit(result == 0 ? 0 : 3);
}

int main()
{
    count_start();
    flow_start();
    return 4; // no frame was shown
}
