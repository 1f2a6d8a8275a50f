/*
 * Draws straight into the shared canvas, presents it and sleeps, holding the caller until the
 * sequence ends. Fade and blink frames note the tick before drawing and pass it to wait_since, so
 * drawing time counts towards the frame.
 */
#include "gfx/sequences.h"
#include "gfx/sequences_internal.h"

#include "gfx/backdrop.h"
#include "gfx/gfx.h"
#include "gfx/gfx_internal.h"
#include "gfx/present.h"
#include "input/input.h"
#include "platform/platform.h"
#include "rules/frame.h"

// The waits here last up to 1.2 s: they are slept in pieces, each after a
// look for a closed window.
constexpr uint32_t SEQUENCE_SLEEP_MS = 40;

static void wait_since(uint32_t start, uint32_t ms)
{
    for (;;) {
        plat_check_quit();
        // Unsigned subtraction keeps the elapsed time right even when the tick counter wraps past
        // zero.
        uint32_t passed = plat_get_ticks() - start;
        if (passed >= ms)
            return;
        uint32_t left = ms - passed;
        plat_wait_until(start + passed + (left < SEQUENCE_SLEEP_MS ? left : SEQUENCE_SLEEP_MS));
    }
}

static void logo_frame(int alpha)
{
    uint32_t start = plat_get_ticks();
    // The logo is blended by its alpha, so without this clear the previous, differently faded
    // frame would show through.
    SDL_FillRect(gfx.canvas, nullptr, 0);
    SDL_SetAlpha(gfx.logo, SDL_SRCALPHA | SDL_RLEACCEL, Uint8(alpha));
    gfx_draw_backdrop(gfx.logo);
    gfx_present();
    wait_since(start, FRAME_MS);
}

void gfx_splash()
{
    for (int alpha = 0; alpha <= 240; alpha += 16)
        logo_frame(alpha);
    gfx_draw_backdrop(gfx.logo);
    gfx_present();
    wait_since(plat_get_ticks(), 1200);
    // Runs 255, 239, ... 15; the next value, -1, ends the loop, so the black frame below completes
    // the fade.
    for (int alpha = 255; alpha > 0; alpha -= 16)
        logo_frame(alpha);
    uint32_t start = plat_get_ticks();
    SDL_FillRect(gfx.canvas, nullptr, 0);
    gfx_present();
    wait_since(start, 600);
}

int milestone_crossed(int32_t previous, int32_t current)
{
    for (int k = 0; k < MILESTONE_COUNT; k++) {
        // Thresholds run 2000, 4000, ... 128000. Reaching one exactly counts, and a step over
        // several gives the lowest: 1900 to 4100 returns 0.
        int32_t threshold = MILESTONE_FIRST << k;
        if (previous < threshold && current >= threshold)
            return k;
    }
    return -1;
}

static void fill_square(int left, int top, int i, Uint8 red)
{
    // Squares stack upwards from the picture's corner, 51 apart for a one-pixel gap: i = 2 lies at
    // top + 227.
    SDL_Rect square = {Sint16(left + 96), Sint16(top + 329 - 51 * i), MILESTONE_SQUARE, MILESTONE_SQUARE};
    SDL_FillRect(gfx.canvas, &square, SDL_MapRGB(gfx.canvas->format, red, 0, 0));
}

void gfx_milestone_map(int32_t previous, int32_t current)
{
    int k = milestone_crossed(previous, current);
    if (k < 0)
        return;
    int left = floor_half(GFX_CANVAS_W - gfx.roadmap->w);
    int top = floor_half(GFX_CANVAS_H - gfx.roadmap->h);
    blit_at(gfx.roadmap, left, top);
    for (int i = 0; i < k; i++)
        fill_square(left, top, i, 255);
    gfx_present();
    for (int i = 0; i < MILESTONE_BLINKS; i++) {
        uint32_t start = plat_get_ticks();
        fill_square(left, top, k, i % 2 == 0 ? 255 : 128);
        gfx_present();
        wait_since(start, FRAME_MS);
    }
    inp_drop_pending(); // nothing pressed during the map reaches the game
}
