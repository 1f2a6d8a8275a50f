// The handheld build: every operation passes straight through to its SDL.
#include "platform/platform.h"

// The handheld's SDL build expects the game to export this; nothing here uses it.
extern "C" {
int SDL_videofd = 0;
}

SDL_Surface *plat_set_video_mode(int width, int height, int bpp, Uint32 flags)
{
    return SDL_SetVideoMode(width, height, bpp, flags);
}

int plat_flip(SDL_Surface *display) { return SDL_Flip(display); }
int plat_poll_event(SDL_Event *event) { return SDL_PollEvent(event); }
int plat_push_event(SDL_Event *event) { return SDL_PushEvent(event); }
Uint32 plat_get_ticks() { return SDL_GetTicks(); }
void plat_delay(Uint32 ms) { SDL_Delay(ms); }
void plat_joystick_update() { SDL_JoystickUpdate(); }

Sint16 plat_joystick_get_axis(SDL_Joystick *joystick, int axis)
{
    return joystick ? SDL_JoystickGetAxis(joystick, axis) : 0;
}
