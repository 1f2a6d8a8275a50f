// The display, the 800x600 canvas every screen draws on, all pictures and
// the help text, loaded once at start-up; and the presenter that reduces
// the canvas to the 320x240 display every frame.
#pragma once
#include <SDL.h>
#include <cstdint>

#include "platform/platform.h"

constexpr int GFX_CANVAS_W = PLAT_CANVAS_W;
constexpr int GFX_CANVAS_H = PLAT_CANVAS_H;
constexpr int GFX_DISPLAY_W = PLAT_DISPLAY_W;
constexpr int GFX_DISPLAY_H = PLAT_DISPLAY_H;
constexpr int GFX_PICTURE_COUNT = 23;

// Every surface and picture; one global instance, filled by gfx_init, never freed.
struct GfxState {
    SDL_Surface *canvas;  // 800x600 software surface in the display's format
    SDL_Surface *display; // 320x240 RGB565
    SDL_Surface *logo;
    SDL_Surface *splash;
    SDL_Surface *roadmap;
    SDL_Surface *help;
    SDL_Surface *window;
    SDL_Surface *background[3]; // entry mode - 1
    SDL_Surface *element[4];    // entry n is element kind n
    SDL_Surface *elementB;
    SDL_Surface *movecount;
    SDL_Surface *cursor[2];
    SDL_Surface *marker[2]; // first player, second player
    SDL_Surface *particle[3];
    SDL_Surface *font;
    SDL_Surface *keyboard;
};

constexpr int HELP_LINE_SIZE = 128;

// The help text in fixed line slots as fgets reads them; read by the help screen.
struct HelpText {
    char *lines;        // slot n starts at lines + n * HELP_LINE_SIZE
    int16_t line_count; // slots filled, 0 while no text is loaded
};

extern GfxState gfx;
extern HelpText help_text;

// Opens SDL and the display, makes the canvas, loads everything; start-up calls it once.
int gfx_init();
// Loads one picture converted to the display format into out; 1 when done.
int gfx_load_image(const char *path, SDL_Surface **out);
// Loads all 23 pictures (every one attempted) and the help text; 1 when every picture loaded.
int gfx_load_images();
// Covers the canvas from (0, 0) with a screen's background (a background, splash, help or logo).
void gfx_draw_backdrop(SDL_Surface *picture);
// Reads a text file into help_text.
int help_load(const char *path);
// Reduces the canvas onto the display and flips it; every screen calls it once a frame.
int gfx_present();

// Per-field floor of the mean of two RGB565 pixels.
inline uint16_t rgb565_average(uint16_t a, uint16_t b)
{
    return uint16_t((a & b) + (((a ^ b) & 0xF7DE) >> 1));
}
