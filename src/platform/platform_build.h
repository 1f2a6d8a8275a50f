// What each build (handheld, desktop or browser) supplies to the parts of the layer they share.
#pragma once
#include <SDL.h>

// Which stick direction an event presses or releases; false when it stands for none.
bool plat_stick_key_of(const SDL_Event &event, int *stick, int *dir, bool *down);
// The second player's pad, null when there is none.
SDL_Joystick *plat_second_pad();
// The display surface the game draws into, null before plat_set_video_mode.
SDL_Surface *plat_display();
// Hands SIGTERM, SIGINT, SIGHUP and SIGQUIT to the build's way of ending the
// game as a closed window does; one the starter ignored stays ignored.
void plat_route_quit_signals();
// The real sleep behind plat_delay, as SDL_Delay; every caller sleeps at a frame's end.
void plat_sleep(Uint32 ms);
// Runs the flow's quit hook, if any (a closed window).
void plat_run_quit_hook();
// Runs the flow's save hook, if any (a browser page hidden or left).
void plat_run_save_hook();
// Whether a two-player game is on screen (plat_set_two_player).
bool plat_two_player();
// Shows the display on the device's screen (plat_flip, after its hook).
int plat_show(SDL_Surface *display);
// A word from the system's random source (the kernel's, the page's crypto); 0 when it gave none.
Uint32 plat_system_entropy();
