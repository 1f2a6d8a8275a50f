/* Loaded into the handheld's game (LD_PRELOAD) to end it at the first frame
 * the game itself shows, so that a count of the whole run is its start-up.
 * A flip SDL makes itself (SDL_SetVideoMode clears the display with one)
 * goes on to SDL. */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <dlfcn.h>
#include <unistd.h>

int SDL_Flip(void *screen)
{
    static int (*next_flip)(void *);
    if (!next_flip)
        next_flip = (int (*)(void *))dlsym(RTLD_NEXT, "SDL_Flip");
    Dl_info caller, sdl;
    if (!next_flip || !dladdr(__builtin_return_address(0), &caller) || !dladdr((void *)next_flip, &sdl))
        _exit(2);
    if (caller.dli_fbase != sdl.dli_fbase)
        _exit(0);
    return next_flip(screen);
}
