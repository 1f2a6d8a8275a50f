// The presenter's forms of the reduction this build has, open to the
// drawing's tests and benchmarks; the fastest one is the one gfx_present uses.
#pragma once
#include <cstdint>

// One 800-pixel canvas row to one 320-pixel display row, one pixel at a time.
void present_row_plain(const uint16_t *src, uint16_t *dst);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define PRESENT_HAVE_WORDS 1
// The same, four display pixels per 64-bit word.
void present_row_words(const uint16_t *src, uint16_t *dst);
// The same, two display pixels per 32-bit word, read and written as whole
// aligned words (the small ARM cores without SIMD); both rows 4-byte aligned.
void present_row_words32(const uint16_t *src, uint16_t *dst);
#endif
#if PRESENT_HAVE_NEON
#include "gfx/present_neon.h"
#endif
#if defined(__SSE2__)
#define PRESENT_HAVE_SSE2 1
// The same, sixteen display pixels per step in SSE2 registers.
void present_row_sse2(const uint16_t *src, uint16_t *dst);
#endif

// The name of the fastest form this build's target has, chosen when compiling.
const char *present_row_form();

// The fastest form above, for the whole display; pitches in bytes.
void present_frame(const uint8_t *canvas, int canvas_pitch, uint8_t *display, int display_pitch);
