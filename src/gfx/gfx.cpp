/*
 * Defines the shared drawing record and help text, and blits pictures onto the record's canvas.
 */
#include "gfx/gfx.h"
#include "gfx/gfx_internal.h"

GfxState gfx;
HelpText help_text;

void blit_at(SDL_Surface *picture, int x, int y)
{
    SDL_Rect dst = {Sint16(x), Sint16(y), 0, 0};
    SDL_BlitSurface(picture, nullptr, gfx.canvas, &dst);
}

void encode_by_a_first_blit(SDL_Surface *picture)
{
    SDL_Rect corner = {0, 0, 1, 1};
    // Without a canvas the encoding is skipped.
    if (gfx.canvas)
        SDL_BlitSurface(picture, &corner, gfx.canvas, nullptr);
}
