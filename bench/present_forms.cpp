/*
 * Fills one random 800x600 canvas and offers several ways of reducing it to the 320x240 display,
 * each wrapped as a function without arguments so that a caller can time or count them alike. All
 * of them work on the shared surfaces in present_bench, so present_bench_open() must run before
 * any form. The row forms differ only in the row function they hand to rows_of().
 */
#include "present_forms.h"

#include "gfx/present.h"
#include "gfx/present_internal.h"
#include "present_reference.h"

#include <cstdint>
#include <cstring>
#include <random>
#if BENCH_HAVE_SDL_GFX
#include <SDL_rotozoom.h>
#endif

PresentBench present_bench;

void present_bench_open()
{
    present_bench.canvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 16, 0xF800, 0x07E0, 0x001F, 0);
    present_bench.display = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
    // The fixed seed gives the same pixels in every run, so counts from separate runs compare.
    std::mt19937 rng(1);
    uint16_t *p = static_cast<uint16_t *>(present_bench.canvas->pixels);
    for (int i = 0; i < 800 * 600; i++)
        p[i] = uint16_t(rng());
}

static const uint8_t *canvas_bytes() { return static_cast<const uint8_t *>(present_bench.canvas->pixels); }
static uint8_t *display_bytes() { return static_cast<uint8_t *>(present_bench.display->pixels); }

// Row strides in bytes: 800 and 320 pixels of two bytes each.
static void presenter() { present_frame(canvas_bytes(), 1600, display_bytes(), 640); }

static void rows_of(void (*row)(const uint16_t *, uint16_t *))
{
    for (int r = 0; r < 240; r++)
        row(reinterpret_cast<const uint16_t *>(canvas_bytes() + present_canvas_row(r) * 1600),
            reinterpret_cast<uint16_t *>(display_bytes() + r * 640));
}

#if PRESENT_HAVE_WORDS
static void words() { rows_of(present_row_words); }
static void words32() { rows_of(present_row_words32); }
#endif
#if PRESENT_HAVE_NEON
static void neon() { rows_of(present_row_neon); }
#endif
static void plain() { rows_of(present_row_plain); }

static void reference()
{
    reference_present(static_cast<const uint16_t *>(present_bench.canvas->pixels),
                      static_cast<uint16_t *>(present_bench.display->pixels));
}

// SDL's own nearest-neighbour scaler: not the same picture, for scale only.
static void soft_stretch() { SDL_SoftStretch(present_bench.canvas, nullptr, present_bench.display, nullptr); }

#if BENCH_HAVE_SDL_GFX
// SDL_gfx's smoothing zoom to a new surface, blitted onto the display.
static void zoom()
{
    // 320/800 and 240/600 are both 0.4. The new surface's allocation and release count towards
    // this form's time.
    SDL_Surface *small = zoomSurface(present_bench.canvas, 0.4, 0.4, SMOOTHING_ON);
    SDL_BlitSurface(small, nullptr, present_bench.display, nullptr);
    SDL_FreeSurface(small);
}
#endif

// The least any form must do: every shown canvas row read, the display written.
static void copy()
{
    for (int r = 0; r < 240; r++) {
        const uint64_t *src = reinterpret_cast<const uint64_t *>(canvas_bytes() + present_canvas_row(r) * 1600);
        uint64_t *dst = reinterpret_cast<uint64_t *>(display_bytes() + r * 640);
        // Two display words take five canvas words: k = 0 reads 0 and 1, k = 1 reads 2 to 4. The
        // last, k = 79, reads 197 to 199, the row's end. The XOR makes every read count.
        for (int k = 0; k < 80; k++) // each display word from the canvas words it stands for
            dst[k] = src[(5 * k) / 2] ^ src[(5 * k) / 2 + 1] ^ (k % 2 ? src[(5 * k) / 2 + 2] : 0);
    }
}

const PresentForm PRESENT_FORMS[] = {
    {"presenter", presenter},
    {"reference", reference},
    {"plain_rows", plain},
#if PRESENT_HAVE_WORDS
    {"word_rows", words},
    {"word32_rows", words32},
#endif
#if PRESENT_HAVE_NEON
    {"neon_rows", neon},
#endif
    {"sdl_softstretch", soft_stretch},
#if BENCH_HAVE_SDL_GFX
    {"sdl_gfx_zoom", zoom},
#endif
    {"byte_copy", copy},
};
// Taken from the table, since its length varies with the build's conditions.
const int PRESENT_FORM_COUNT = sizeof PRESENT_FORMS / sizeof PRESENT_FORMS[0];
