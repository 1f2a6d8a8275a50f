// A screen's background covers the canvas from (0, 0), but the display
// shows only 240 of the canvas's 600 rows (present_canvas_row). Such a
// picture is kept as those rows alone, in display order, and drawn onto them
// alone: the six backgrounds take 2.2 MB instead of 5.5, start-up converts
// 240 rows of each, and a frame copies 240. The canvas rows the display never
// shows keep whatever was drawn there before; the display is the same.
#include "gfx/backdrop.h"
#include "gfx/backdrop_internal.h"

#include "gfx/gfx.h"
#include "gfx/present.h"

#include <algorithm>
#include <cstring>

constexpr int GFX_BACKDROP_MAX = 6;

static SDL_Surface *shown_rows_only[GFX_BACKDROP_MAX];
static int shown_rows_count;

void backdrop_forget_all() { shown_rows_count = 0; }

void backdrop_remember(SDL_Surface *rows)
{
    if (shown_rows_count < GFX_BACKDROP_MAX)
        shown_rows_only[shown_rows_count++] = rows;
}

bool backdrop_is_shown_rows(const SDL_Surface *picture)
{
    for (int i = 0; i < shown_rows_count; i++)
        if (shown_rows_only[i] == picture)
            return true;
    return false;
}

// Row r of the copy is canvas row present_canvas_row(r) of the picture, in
// the picture's own format, palette, key and alpha, so the conversion to the
// display's format treats it as it treats the whole.
static SDL_Surface *copy_shown_rows(SDL_Surface *loaded)
{
    const SDL_PixelFormat *f = loaded->format;
    SDL_Surface *rows = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, GFX_DISPLAY_H, f->BitsPerPixel, f->Rmask,
                                             f->Gmask, f->Bmask, f->Amask);
    if (!rows)
        return nullptr;
    if (f->palette)
        SDL_SetColors(rows, f->palette->colors, 0, f->palette->ncolors);
    SDL_SetColorKey(rows, loaded->flags & SDL_SRCCOLORKEY, f->colorkey);
    SDL_SetAlpha(rows, loaded->flags & SDL_SRCALPHA, f->alpha);
    if (SDL_MUSTLOCK(loaded) && SDL_LockSurface(loaded) < 0) {
        SDL_FreeSurface(rows);
        return nullptr;
    }
    const size_t row_bytes = size_t(loaded->w) * f->BytesPerPixel;
    for (int r = 0; r < GFX_DISPLAY_H; r++)
        std::memcpy(static_cast<Uint8 *>(rows->pixels) + r * rows->pitch,
                    static_cast<const Uint8 *>(loaded->pixels) + present_canvas_row(r) * loaded->pitch, row_bytes);
    if (SDL_MUSTLOCK(loaded))
        SDL_UnlockSurface(loaded);
    return rows;
}

SDL_Surface *backdrop_rows_of(SDL_Surface *loaded)
{
    if (loaded->w != GFX_CANVAS_W || loaded->h != GFX_CANVAS_H)
        return loaded; // a picture of another size is kept and drawn whole
    return copy_shown_rows(loaded);
}

// An opaque picture in the canvas's own format is the same copied row by
// row as blitted; the copy also leaves the rows in the cache for the
// presenter, where SDL's copy writes past it.
static bool copies_as_is(const SDL_Surface *picture, const SDL_Surface *canvas)
{
    const SDL_PixelFormat *p = picture->format, *c = canvas->format;
    return p->BytesPerPixel == c->BytesPerPixel && p->Rmask == c->Rmask && p->Gmask == c->Gmask &&
           p->Bmask == c->Bmask && !p->palette && !c->palette &&
           !(picture->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) && !SDL_MUSTLOCK(picture) && !SDL_MUSTLOCK(canvas) &&
           picture->h == GFX_DISPLAY_H && canvas->h > present_canvas_row(GFX_DISPLAY_H - 1);
}

static void copy_rows(const SDL_Surface *picture, SDL_Surface *canvas)
{
    const size_t bytes = size_t(std::min(picture->w, int(canvas->w))) * picture->format->BytesPerPixel;
    for (int r = 0; r < GFX_DISPLAY_H; r++)
        std::memcpy(static_cast<Uint8 *>(canvas->pixels) + present_canvas_row(r) * canvas->pitch,
                    static_cast<const Uint8 *>(picture->pixels) + r * picture->pitch, bytes);
}

void gfx_draw_backdrop(SDL_Surface *picture)
{
    if (!backdrop_is_shown_rows(picture)) {
        SDL_BlitSurface(picture, nullptr, gfx.canvas, nullptr);
        return;
    }
    if (copies_as_is(picture, gfx.canvas)) {
        copy_rows(picture, gfx.canvas);
        return;
    }
    for (int r = 0; r < GFX_DISPLAY_H; r++) {
        SDL_Rect from = {0, Sint16(r), Uint16(picture->w), 1};
        SDL_Rect to = {0, Sint16(present_canvas_row(r)), 0, 0};
        SDL_BlitSurface(picture, &from, gfx.canvas, &to);
    }
}
