// The X server's side of the desktop window: knowing when it has read a
// frame without waiting for it to say so.
#pragma once
#include <SDL.h>

// Forgets the last screen's connection, which SDL has closed (a new video start-up).
void x11_frames_forget();
// Starts watching the screen just opened; frames are then handed over without SDL's wait.
void x11_frames_watch(SDL_Surface *screen);
// Whether SDL hands this screen's frames to the server without waiting.
bool x11_frames_watched();
// Returns once the server has read the last frame handed over, so the screen may be written again.
void x11_frame_wait_read();
// Asks the server to say when it has read the frame just handed over.
void x11_frame_handed();
