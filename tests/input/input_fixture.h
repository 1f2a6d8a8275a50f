// Real SDL under the dummy video driver, with a clock and pad axes the test sets.
#pragma once
#include "input/input.h"
#include "platform/platform.h"
#include "seam.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

// Lets a test drive the real input code by hand: time and stick positions come from one shared
// record, while buttons, keys and clicks go through SDL's own event queue. A test changes the
// record or queues events, then calls frame(), which advances the clock and polls, and reads the
// outcome through raised_flags() or a take operation. Nothing a test sets up shows in the input
// state before such a poll. The record is global, so setup zeroes it before hooking it in.
struct TestDevice {
    Uint32 now;
    Sint16 axes[2][2]; // [stick][axis]
};

inline TestDevice device;
inline SeamHook clock_hook = {"plat_get_ticks", 0, false};
inline SeamHook axes_hook = {"the pads' axes", 0, false};

inline Uint32 test_clock()
{
    seam_hit(clock_hook);
    return device.now;
}

// Does no bounds check: stick and axis must each be 0 or 1.
inline Sint16 test_axes(int stick, int axis)
{
    seam_hit(axes_hook);
    return device.axes[stick][axis];
}

class InputTest : public ::testing::Test {
protected:
    SDL_Surface *display = nullptr;

    void SetUp() override
    {
        // Has to come before SDL_Init, which picks the video driver from the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_TIMER), 0);
        display = plat_set_video_mode(320, 240, 16, SDL_FULLSCREEN | SDL_ANYFORMAT);
        ASSERT_NE(display, nullptr);
        inp_open_joystick();
        device = {};
        device.now = 5000;
        // Hooked in before the first poll below, so that poll already sees this clock and centred
        // sticks.
        plat_set_clock(test_clock);
        plat_set_axis_source(test_axes);
        seam_rely(clock_hook);
        seam_rely(axes_hook);
        inp_poll(); // forget whatever an earlier test left held
        inp_reset();
    }

    void TearDown() override
    {
        plat_set_clock(nullptr);
        plat_set_axis_source(nullptr);
        seam_expect_called(clock_hook);
        seam_expect_called(axes_hook);
        SDL_Quit();
    }

    // One frame of a screen: the clock moves on, then the poll.
    void frame(Uint32 ms = 60)
    {
        // The 60 ms default is below the 100 ms a held direction is remembered; tests pass 200 to
        // have it forgotten.
        device.now += ms;
        inp_poll();
    }

    static void stick(Sint16 x, Sint16 y, int which = 0)
    {
        // Positive x is right and positive y is down.
        device.axes[which][0] = x;
        device.axes[which][1] = y;
    }

    static void push_button(int button, bool down)
    {
        // Zeroing the event leaves jbutton.which at 0, the first pad.
        SDL_Event e = {};
        e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        e.jbutton.button = Uint8(button);
        e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 0);
    }

    static void push_key(SDLKey key, bool down, Uint16 unicode = 0, SDLMod mod = KMOD_NONE)
    {
        SDL_Event e = {};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        // A release carries no character, as in SDL 1.2 itself, which translates presses only.
        e.key.keysym.unicode = down ? unicode : 0;
        ASSERT_EQ(SDL_PushEvent(&e), 0);
    }

    static void tap_key(SDLKey key, Uint16 unicode = 0)
    {
        push_key(key, true, unicode);
        push_key(key, false);
    }

    static void push_mouse(int x, int y, Uint8 button, bool down = true)
    {
        SDL_Event e = {};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = Uint16(x);
        e.button.y = Uint16(y);
        ASSERT_EQ(SDL_PushEvent(&e), 0);
    }
};

// The raised flags as one word, in the record's order, for readable failures.
inline std::string raised_flags()
{
    // Reads without taking, so a flag stays raised afterwards; typed characters and the touch
    // position are not listed.
    const InputState &s = inp_state();
    struct Named {
        const char *name;
        int8_t value;
    } flags[] = {
        {"up", s.up},           {"down", s.down},         {"left", s.left},       {"right", s.right},
        {"up2", s.up2},         {"down2", s.down2},       {"left2", s.left2},     {"right2", s.right2},
        {"page_up", s.page_up}, {"page_down", s.page_down}, {"confirm", s.confirm}, {"back", s.back},
        {"broom", s.broom},     {"erase", s.erase},       {"touch", s.touch_pending},
    };
    std::string out;
    for (const Named &f : flags) {
        if (f.value) {
            if (!out.empty())
                out += ' ';
            out += f.name;
        }
    }
    return out;
}
