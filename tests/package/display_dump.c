/* Loaded into the packaged game by its check (LD_PRELOAD) so that the check
 * can see the display under SDL's dummy video driver: every SDL_Flip first
 * saves the display as display.bmp in the game's working folder, replacing
 * the last one whole so that a reader never sees half a picture. */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>

int SDL_Flip(SDL_Surface *screen)
{
    static int (*next_flip)(SDL_Surface *);
    if (!next_flip)
        next_flip = (int (*)(SDL_Surface *))dlsym(RTLD_NEXT, "SDL_Flip");
    if (screen && SDL_SaveBMP(screen, "display.bmp.part") == 0)
        rename("display.bmp.part", "display.bmp");
    return next_flip ? next_flip(screen) : -1;
}
