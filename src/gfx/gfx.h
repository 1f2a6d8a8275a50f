// The display, the 800x600 canvas every screen draws on, all pictures and
// the help text: the one drawing record, filled once at start-up.
#pragma once
#include <SDL.h>
#include <cstdint>

#include "platform/platform.h"

constexpr int GFX_CANVAS_W = PLAT_CANVAS_W;
constexpr int GFX_CANVAS_H = PLAT_CANVAS_H;
constexpr int GFX_DISPLAY_W = PLAT_DISPLAY_W;
constexpr int GFX_DISPLAY_H = PLAT_DISPLAY_H;
constexpr int GFX_PICTURE_COUNT = 23;

// Every surface and picture; one global instance, filled by gfx_init (pictures.h), never freed.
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

// The help text in fixed line slots as fgets reads them.
struct HelpText {
    char *lines;        // slot n starts at lines + n * HELP_LINE_SIZE
    int16_t line_count; // slots filled, 0 while no text is loaded
};

extern GfxState gfx;
extern HelpText help_text;

// Per-field floor of the mean of two RGB565 pixels.
inline uint16_t rgb565_average(uint16_t a, uint16_t b)
{
    return uint16_t((a & b) + (((a ^ b) & 0xF7DE) >> 1));
}
