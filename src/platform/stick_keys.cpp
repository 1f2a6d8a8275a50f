#include "platform/stick_keys.h"

#include "platform/platform.h"
#include "platform/platform_build.h"

#include <cstring>

constexpr int STICK_KEY_STICKS = 2;

struct StickKeys {
    bool held[STICK_KEY_STICKS][STICK_KEY_DIRS];
    bool tapped[STICK_KEY_STICKS][STICK_KEY_DIRS];  // pressed since the last sample, unseen by it
    int counted[STICK_KEY_STICKS][STICK_KEY_DIRS];  // presses the last sample found still queued
    bool sampled[STICK_KEY_STICKS][STICK_KEY_DIRS]; // what the axes show until the next sample
};

static StickKeys keys;

void stick_keys_press(int stick, int dir, bool down)
{
    keys.held[stick][dir] = down;
    if (!down)
        return;
    if (keys.counted[stick][dir] > 0)
        keys.counted[stick][dir]--; // the sample already saw this press in the queue
    else
        keys.tapped[stick][dir] = true;
}

void stick_keys_release_all() { std::memset(&keys, 0, sizeof keys); }

// Key events pumped but not yet polled would otherwise reach the stick a
// whole frame late: play them on a copy of the held keys.
void stick_keys_sample()
{
    static SDL_Event queued[128];
    bool held[STICK_KEY_STICKS][STICK_KEY_DIRS];
    std::memcpy(held, keys.held, sizeof held);
    std::memset(keys.counted, 0, sizeof keys.counted);
    SDL_PumpEvents();
    int n = SDL_PeepEvents(queued, 128, SDL_PEEKEVENT, SDL_ALLEVENTS);
    for (int i = 0; i < n; i++) {
        int stick, dir;
        bool down;
        if (!plat_stick_key_of(queued[i], &stick, &dir, &down))
            continue;
        held[stick][dir] = down;
        if (down) {
            keys.counted[stick][dir]++;
            keys.tapped[stick][dir] = true;
        }
    }
    for (int s = 0; s < STICK_KEY_STICKS; s++) {
        for (int d = 0; d < STICK_KEY_DIRS; d++) {
            keys.sampled[s][d] = held[s][d] || keys.tapped[s][d];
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
