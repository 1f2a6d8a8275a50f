// The one place that knows whether the game runs on the handheld or on a
// desktop. The rest of the game reaches the display, the joystick axes, the
// event queue and the clock only through these operations.
// On the handheld they pass straight through to its SDL build.
#pragma once
#include <SDL.h>

// Opens the display; the game always asks for 320x240x16 full-screen and gets RGB565, 640-byte rows.
SDL_Surface *plat_set_video_mode(int width, int height, int bpp, Uint32 flags);
// Shows the display surface after the presenter has written it.
int plat_flip(SDL_Surface *display);
// Next pending event of the device, as SDL_PollEvent.
int plat_poll_event(SDL_Event *event);
// Queues an event, as SDL_PushEvent.
int plat_push_event(SDL_Event *event);
// Milliseconds since start, as SDL_GetTicks.
Uint32 plat_get_ticks();
// Sleeps, as SDL_Delay.
void plat_delay(Uint32 ms);
// Refreshes the joystick state, as SDL_JoystickUpdate.
void plat_joystick_update();
// One axis of a joystick, as SDL_JoystickGetAxis (0 for a null handle).
Sint16 plat_joystick_get_axis(SDL_Joystick *joystick, int axis);
