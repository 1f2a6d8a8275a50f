/* Loaded into the packaged game by its check (LD_PRELOAD) so that the check
 * can see the display under SDL's dummy video driver and press a button:
 * every SDL_Flip first saves the display as display.bmp in the game's
 * working folder, replacing the last one whole so that a reader never sees
 * half a picture; when a file press.confirm appears there, the next poll
 * finds button 0 pressed, a later one finds it let go. */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <unistd.h>

int SDL_Flip(SDL_Surface *screen)
{
    static int (*next_flip)(SDL_Surface *);
    if (!next_flip)
        next_flip = (int (*)(SDL_Surface *))dlsym(RTLD_NEXT, "SDL_Flip");
    if (screen && SDL_SaveBMP(screen, "display.bmp.part") == 0)
        rename("display.bmp.part", "display.bmp");
    return next_flip ? next_flip(screen) : -1;
}

static void push_button_0(Uint8 type)
{
    SDL_Event event = {0};
    event.type = type;
    event.jbutton.type = type;
    event.jbutton.which = 0;
    event.jbutton.button = 0;
    event.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

/* The release waits for a poll that found the queue empty: the next frame's. */
int SDL_PollEvent(SDL_Event *event)
{
    static int (*next_poll)(SDL_Event *);
    static int held;
    if (!next_poll)
        next_poll = (int (*)(SDL_Event *))dlsym(RTLD_NEXT, "SDL_PollEvent");
    if (!held && unlink("press.confirm") == 0) {
        push_button_0(SDL_JOYBUTTONDOWN);
        held = 1;
    }
    int got = next_poll ? next_poll(event) : 0;
    if (!got && held == 1)
        held = 2;
    else if (!got && held == 2) {
        push_button_0(SDL_JOYBUTTONUP);
        held = 3;
    }
    return got;
}
