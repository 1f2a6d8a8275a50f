// The browser build's rand() follows glibc's (its TYPE_3 additive generator),
// so a seed plays the same game in the browser as on a desktop or handheld.
#include "websdl/web_rand.h"

#include <cstdint>

static int32_t state[34]; // the last 34 values, value i at i modulo 34
static int next;          // where the next value goes
static bool seeded;

void web_glibc_srand(unsigned seed)
{
    state[0] = int32_t(seed == 0 ? 1 : seed);
    for (int i = 1; i < 31; i++) {
        // 16807 * r mod (2^31 - 1) without overflow (Schrage)
        int32_t hi = state[i - 1] / 127773, lo = state[i - 1] % 127773;
        int32_t word = 16807 * lo - 2836 * hi;
        state[i] = word < 0 ? word + 2147483647 : word;
    }
    for (int i = 31; i < 34; i++)
        state[i] = state[i - 31];
    next = 0;
    seeded = true;
    for (int i = 0; i < 310; i++) // glibc throws the first 310 away
        web_glibc_rand();
}

int web_glibc_rand()
{
    if (!seeded)
        web_glibc_srand(1);
    // r[i] = r[i-31] + r[i-3]
    int32_t v = int32_t(uint32_t(state[(next + 3) % 34]) + uint32_t(state[(next + 31) % 34]));
    state[next] = v;
    next = (next + 1) % 34;
    return int(uint32_t(v) >> 1);
}

#ifdef __EMSCRIPTEN__
extern "C" {
void srand(unsigned seed) { web_glibc_srand(seed); }
int rand() { return web_glibc_rand(); }
}
#endif
