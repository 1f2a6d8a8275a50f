#include "platform/stick_keys.h"

#include "platform/platform.h"
#include "platform/platform_build.h"

#include <cstring>

static StickKeys keys;

void stick_keys_press(int stick, int dir, bool down)
{
    keys.held[stick][dir] = down;
    if (down)
        keys.tapped[stick][dir] = true;
}

void stick_keys_release_all() { std::memset(&keys, 0, sizeof keys); }

// Presses pumped but not yet polled would otherwise wait a whole frame.
static void count_queued_presses(bool queued[STICK_KEY_STICKS][STICK_KEY_DIRS])
{
    static SDL_Event peeked[128];
    SDL_PumpEvents();
    int n = SDL_PeepEvents(peeked, 128, SDL_PEEKEVENT, SDL_ALLEVENTS);
    for (int i = 0; i < n; i++) {
        int stick, dir;
        bool down;
        if (plat_stick_key_of(peeked[i], &stick, &dir, &down) && down)
            queued[stick][dir] = true;
    }
}

void stick_keys_sample()
{
    bool queued[STICK_KEY_STICKS][STICK_KEY_DIRS] = {};
    count_queued_presses(queued);
    for (int s = 0; s < STICK_KEY_STICKS; s++) {
        for (int d = 0; d < STICK_KEY_DIRS; d++) {
            keys.sampled[s][d] = keys.held[s][d] || keys.tapped[s][d] || queued[s][d];
            keys.tapped[s][d] = false;
        }
    }
}

static Sint16 deflection(bool negative, bool positive)
{
    if (negative == positive)
        return 0;
    return negative ? PLAT_STICK_MIN : PLAT_STICK_MAX;
}

Sint16 stick_keys_axis(int stick, int axis)
{
    const bool *d = keys.sampled[stick];
    if (axis == 0)
        return deflection(d[STICK_KEY_LEFT], d[STICK_KEY_RIGHT]);
    if (axis == 1)
        return deflection(d[STICK_KEY_UP], d[STICK_KEY_DOWN]);
    return 0;
}
