#include "gfx/present.h"
#include "gfx/present_internal.h"

#include "gfx/gfx.h"
#include "platform/platform.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Each group of five canvas pixels p0..p4 gives two display pixels:
// avg(avg(p0,p1), avg(p1,p2)) and avg(avg(p2,p3), avg(p3,p4)).

void present_row_plain(const uint16_t *src, uint16_t *dst)
{
    for (int i = 0; i < GFX_DISPLAY_W / 2; i++) {
        const uint16_t *p = src + 5 * i;
        uint16_t a = rgb565_average(p[0], p[1]);
        uint16_t b = rgb565_average(p[1], p[2]);
        uint16_t c = rgb565_average(p[2], p[3]);
        uint16_t d = rgb565_average(p[3], p[4]);
        dst[2 * i] = rgb565_average(a, b);
        dst[2 * i + 1] = rgb565_average(c, d);
    }
}

#if PRESENT_HAVE_WORDS
// Four RGB565 pixels per word; the mask clears the low bit of every field,
// so the shift carries nothing from one field or pixel into the next.
static inline uint64_t average_words(uint64_t a, uint64_t b)
{
    return (a & b) + (((a ^ b) & 0xF7DEF7DEF7DEF7DEull) >> 1);
}

void present_row_words(const uint16_t *src, uint16_t *dst)
{
    const uint64_t LANE0 = 0xFFFFull, LANE1 = 0xFFFF0000ull;
    const uint64_t LANE2 = 0xFFFF00000000ull, LANE3 = 0xFFFF000000000000ull;
    // Two groups (ten canvas pixels p0..p9) make four display pixels:
    // x = (p0,p2,p5,p7), y = (p1,p3,p6,p8), z = (p2,p4,p7,p9).
    for (int m = 0; m < GFX_DISPLAY_W / 4; m++) {
        uint64_t w0, w1;
        uint32_t w2;
        std::memcpy(&w0, src + 10 * m, 8);
        std::memcpy(&w1, src + 10 * m + 4, 8);
        std::memcpy(&w2, src + 10 * m + 8, 4);
        uint64_t x = (w0 & LANE0) | ((w0 >> 16) & LANE1) | ((w1 << 16) & LANE2) | (w1 & LANE3);
        uint64_t y = ((w0 >> 16) & LANE0) | ((w0 >> 32) & LANE1) | (w1 & LANE2) | (uint64_t(w2) << 48);
        uint64_t z = ((w0 >> 32) & LANE0) | ((w1 << 16) & LANE1) | ((w1 >> 16) & LANE2) |
                     (uint64_t(w2 >> 16) << 48);
        uint64_t out = average_words(average_words(x, y), average_words(y, z));
        std::memcpy(dst + 4 * m, &out, 8);
    }
}

static inline uint32_t average_pairs(uint32_t a, uint32_t b)
{
    return (a & b) + (((a ^ b) & 0xF7DEF7DEu) >> 1);
}

// out = avg(avg(x, y), avg(y, z)) for the two pixels of each word.
static inline uint32_t reduce_pairs(uint32_t x, uint32_t y, uint32_t z)
{
    return average_pairs(average_pairs(x, y), average_pairs(y, z));
}

// Two groups of canvas pixels (p0..p9) in five words and the four display
// pixels they make in two, each word's first pixel in its low half. Copied
// whole, so that the compiler loads and stores them as runs of words.
struct __attribute__((may_alias)) TwoGroups {
    uint32_t w[5];
};
struct __attribute__((may_alias)) FourPixels {
    uint32_t w[2];
};

#if defined(__arm__) && !defined(__thumb__)
// Two groups in one multiple load and their four display pixels in one
// multiple store: these need the words in rising fixed registers.
static inline __attribute__((always_inline)) void reduce_two_groups(const uint32_t *&in, uint32_t *&out)
{
    const uint32_t LOW = 0xFFFFu;
    register uint32_t w0 asm("r4"), w1 asm("r5"), w2 asm("r6"), w3 asm("r7"), w4 asm("r8");
    asm("ldmia %[in]!, {%[w0], %[w1], %[w2], %[w3], %[w4]}"
        : [in] "+r"(in), [w0] "=r"(w0), [w1] "=r"(w1), [w2] "=r"(w2), [w3] "=r"(w3), [w4] "=r"(w4)
        : "m"(*reinterpret_cast<const TwoGroups *>(in)));
    register uint32_t p0 asm("r9"), p1 asm("r10");
    p0 = reduce_pairs((w0 & LOW) | (w1 << 16), (w0 >> 16) | (w1 & ~LOW), (w1 & LOW) | (w2 << 16));
    p1 = reduce_pairs((w2 >> 16) | (w3 & ~LOW), (w3 & LOW) | (w4 << 16), (w3 >> 16) | (w4 & ~LOW));
    asm("stmia %[out]!, {%[p0], %[p1]}"
        : [out] "+r"(out), "=m"(*reinterpret_cast<FourPixels *>(out))
        : [p0] "r"(p0), [p1] "r"(p1));
}

// A row is 40 steps of four groups: one loop test per eight display pixels.
void present_row_words32(const uint16_t *src, uint16_t *dst)
{
    const uint32_t *in = static_cast<const uint32_t *>(__builtin_assume_aligned(src, 4));
    uint32_t *out = static_cast<uint32_t *>(__builtin_assume_aligned(dst, 4));
    const uint32_t *end = in + GFX_CANVAS_W / 2;
    static_assert(GFX_DISPLAY_W % 8 == 0, "whole steps of eight display pixels");
    do {
        reduce_two_groups(in, out);
        reduce_two_groups(in, out);
    } while (in != end);
}
#else
void present_row_words32(const uint16_t *src, uint16_t *dst)
{
    const TwoGroups *in = static_cast<const TwoGroups *>(__builtin_assume_aligned(src, 4));
    FourPixels *out = static_cast<FourPixels *>(__builtin_assume_aligned(dst, 4));
    const uint32_t LOW = 0xFFFFu;
    // x, y, z = (p0,p2), (p1,p3), (p2,p4), then (p5,p7), (p6,p8), (p7,p9).
    for (int m = 0; m < GFX_DISPLAY_W / 4; m++) {
        TwoGroups g = *in++;
        const uint32_t *w = g.w;
        FourPixels p;
        p.w[0] = reduce_pairs((w[0] & LOW) | (w[1] << 16), (w[0] >> 16) | (w[1] & ~LOW), (w[1] & LOW) | (w[2] << 16));
        p.w[1] = reduce_pairs((w[2] >> 16) | (w[3] & ~LOW), (w[3] & LOW) | (w[4] << 16), (w[3] >> 16) | (w[4] & ~LOW));
        *out++ = p;
    }
}
#endif
#endif

#if PRESENT_HAVE_SSE2
static inline __m128i average_lanes(__m128i a, __m128i b, __m128i mask)
{
    __m128i half = _mm_srli_epi16(_mm_and_si128(_mm_xor_si128(a, b), mask), 1);
    return _mm_add_epi16(_mm_and_si128(a, b), half);
}

static inline __m128i load_halves(const uint16_t *low, const uint16_t *high)
{
    __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(low));
    return _mm_castps_si128(_mm_loadh_pi(_mm_castsi128_ps(v), reinterpret_cast<const __m64 *>(high)));
}

// Two groups (ten canvas pixels p0..p9 from base) need the first-level
// averages of (p0..p3, p5..p8) with (p1..p4, p6..p9); the second level
// pairs neighbouring lanes, leaving the four display pixels in the high
// half of each 32-bit lane, sign-extended so that packing keeps them whole.
static inline __m128i four_display_pixels(const uint16_t *base, __m128i mask)
{
    __m128i first = average_lanes(load_halves(base, base + 5), load_halves(base + 1, base + 6), mask);
    __m128i second = average_lanes(first, _mm_slli_epi32(first, 16), mask);
    return _mm_srai_epi32(second, 16);
}

void present_row_sse2(const uint16_t *src, uint16_t *dst)
{
    const __m128i mask = _mm_set1_epi16(short(0xF7DE));
    for (int m = 0; m < GFX_DISPLAY_W / 4; m += 4) {
        __m128i p0 = four_display_pixels(src + 10 * m, mask);
        __m128i p1 = four_display_pixels(src + 10 * m + 10, mask);
        __m128i p2 = four_display_pixels(src + 10 * m + 20, mask);
        __m128i p3 = four_display_pixels(src + 10 * m + 30, mask);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + 4 * m), _mm_packs_epi32(p0, p1));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + 4 * m + 8), _mm_packs_epi32(p2, p3));
    }
}
#endif

// SSE2 on x86; NEON on an ARM built for it; aligned 32-bit words on the
// other ARM cores, whose loads must be aligned and whose registers are 32 bits
// wide; 64-bit words elsewhere when little-endian; else the plain form.
#if PRESENT_HAVE_SSE2
#define PRESENT_ROW present_row_sse2
#elif PRESENT_HAVE_NEON && defined(__ARM_NEON)
#define PRESENT_ROW present_row_neon
#elif PRESENT_HAVE_WORDS && defined(__arm__)
#define PRESENT_ROW present_row_words32
#define PRESENT_ROW_ALIGNED 1
#elif PRESENT_HAVE_WORDS
#define PRESENT_ROW present_row_words
#else
#define PRESENT_ROW present_row_plain
#endif

#define PRESENT_NAME_OF(form) #form
#define PRESENT_NAME(form) PRESENT_NAME_OF(form)

const char *present_row_form() { return PRESENT_NAME(PRESENT_ROW); }

void present_frame(const uint8_t *canvas, int canvas_pitch, uint8_t *display, int display_pitch)
{
    void (*row)(const uint16_t *, uint16_t *) = PRESENT_ROW;
#if PRESENT_ROW_ALIGNED
    // SDL's surfaces are aligned; any other pair of rows takes the plain form.
    if ((uintptr_t(canvas) | uintptr_t(display) | uintptr_t(canvas_pitch) | uintptr_t(display_pitch)) & 3)
        row = present_row_plain;
#endif
    for (int r = 0; r < GFX_DISPLAY_H; r++) {
        const uint8_t *src = canvas + present_canvas_row(r) * canvas_pitch;
        row(reinterpret_cast<const uint16_t *>(src), reinterpret_cast<uint16_t *>(display + r * display_pitch));
    }
}

static bool is_rgb565(const SDL_Surface *s, int min_w, int min_h)
{
    const SDL_PixelFormat *f = s->format;
    return f->BitsPerPixel == 16 && f->Rmask == 0xF800 && f->Gmask == 0x07E0 &&
           f->Bmask == 0x001F && s->w >= min_w && s->h >= min_h;
}

// A display SDL gave in another format is left unwritten rather than
// scribbled on; any row pitch is honoured.
int gfx_present()
{
    SDL_Surface *canvas = gfx.canvas, *display = gfx.display;
    if (canvas && display && is_rgb565(canvas, GFX_CANVAS_W, GFX_CANVAS_H) &&
        is_rgb565(display, GFX_DISPLAY_W, GFX_DISPLAY_H)) {
        bool locked = SDL_MUSTLOCK(display) && SDL_LockSurface(display) == 0;
        if (!SDL_MUSTLOCK(display) || locked)
            present_frame(static_cast<const uint8_t *>(canvas->pixels), canvas->pitch,
                          static_cast<uint8_t *>(display->pixels), display->pitch);
        if (locked)
            SDL_UnlockSurface(display);
    }
    return plat_flip(display);
}
