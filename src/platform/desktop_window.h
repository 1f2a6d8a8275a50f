// The stand-in for the handheld's display on a desktop and in a browser: the
// game draws into a 320x240 RGB565 surface of its own, and each flip shows it
// scaled by a whole number, square pixels, no smoothing (on a desktop in a
// window or the full screen, in a browser on the page's canvas).
#pragma once
#include <SDL.h>

struct DesktopWindow {
    SDL_Surface *display;   // what the game draws into: RGB565, 640-byte rows
    SDL_Surface *shown;     // the display as the screen shows it now, to find the rows that changed
    SDL_Surface *screen;    // the real window or full screen, at the desktop's own depth when it can be
    int scale;              // screen pixels per display pixel, each way
    int left, top;          // where the picture starts on the screen
    bool fullscreen;
    int desktop_w, desktop_h; // the desktop's size, 0 when the video driver does not say
    int screen_bpp;           // what the window asks SDL for: the desktop's 16 or 32 bits, else 16
};

// Switches between the window and the full screen (F11, Alt+Enter).
void window_toggle_fullscreen();
// Shows the display again (window uncovered or restored, mode changed).
void window_redraw();
// Converts a position on the screen to display pixels; false outside the picture.
bool window_to_display(int x, int y, int *display_x, int *display_y);
// After the video start-up on X: a lost connection saves what a closed window saves before the program ends.
void window_watch_x_connection();
