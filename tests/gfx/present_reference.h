// The presenter written the straightforward way, one display pixel at a
// time, for the tests and the benchmark to hold the real one against.
#pragma once
#include <cstdint>

inline uint16_t reference_average(uint16_t a, uint16_t b)
{
    return uint16_t((a & b) + (((a ^ b) & 0xF7DE) >> 1));
}

// canvas: 800x600 with 1600-byte rows; display: 320x240 with 640-byte rows.
inline void reference_present(const uint16_t *canvas, uint16_t *display)
{
    for (int r = 0; r < 240; r++) {
        const uint16_t *row = canvas + (600 * r / 240) * 800;
        for (int i = 0; i < 160; i++) {
            const uint16_t *p = row + 5 * i;
            uint16_t a = reference_average(p[0], p[1]), b = reference_average(p[1], p[2]);
            uint16_t c = reference_average(p[2], p[3]), d = reference_average(p[3], p[4]);
            display[r * 320 + 2 * i] = reference_average(a, b);
            display[r * 320 + 2 * i + 1] = reference_average(c, d);
        }
    }
}
