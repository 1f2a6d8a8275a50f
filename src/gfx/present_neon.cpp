// The presenter's row in NEON registers. Built for every ARM target that
// can have NEON (32-bit ones with NEON code generation for this file alone), so that the tests can hold it
// against the reference on a build whose game uses another form.
#include "gfx/present_neon.h"
#include "gfx/present_neon_internal.h"

#include "gfx/gfx.h"

#include <arm_neon.h>
#include <sys/auxv.h>

#if defined(__aarch64__)
// Every AArch64 Linux processor has it.
bool present_neon_usable() { return true; }
#else
#ifndef HWCAP_NEON
#define HWCAP_NEON (1 << 12)
#endif

bool present_neon_usable() { return (getauxval(AT_HWCAP) & HWCAP_NEON) != 0; }
#endif

static inline uint16x8_t average_lanes(uint16x8_t a, uint16x8_t b, uint16x8_t mask)
{
    return vsraq_n_u16(vandq_u16(a, b), vandq_u16(veorq_u16(a, b), mask), 1);
}

// Four groups (p0..p19) make eight display pixels. The first level averages
// (p0..p3, p5..p8, ...) with (p1..p4, p6..p9, ...); the second averages the
// even lanes of that with the odd ones.
void present_row_neon(const uint16_t *src, uint16_t *dst)
{
    const uint16x8_t mask = vdupq_n_u16(0xF7DE);
    for (int k = 0; k < GFX_DISPLAY_W; k += 8, src += 20, dst += 8) {
        uint16x8_t left0 = vcombine_u16(vld1_u16(src), vld1_u16(src + 5));
        uint16x8_t left1 = vcombine_u16(vld1_u16(src + 10), vld1_u16(src + 15));
        uint16x8_t right0 = vcombine_u16(vld1_u16(src + 1), vld1_u16(src + 6));
        uint16x8_t right1 = vcombine_u16(vld1_u16(src + 11), vld1_u16(src + 16));
        uint16x8x2_t first = vuzpq_u16(average_lanes(left0, right0, mask), average_lanes(left1, right1, mask));
        vst1q_u16(dst, average_lanes(first.val[0], first.val[1], mask));
    }
}
