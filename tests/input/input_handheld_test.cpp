// The same input on the handheld's pass-through: its own display, and the
// second player on the device's buttons.
#include "device_display.h"
#include "input_fixture.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <unistd.h>
#include <vector>

extern "C" int SDL_videofd;

TEST_F(InputTest, DisplayIsTheDevicesOwnSurface)
{
    EXPECT_EQ(display, SDL_GetVideoSurface());
    expect_device_display(display);
    EXPECT_EQ(SDL_videofd, 0);
}

struct ButtonCase {
    int button;
    const char *flags;
};

// Each button pressed alone on a fresh screen, then let go.
class SecondPlayerTest : public InputTest {
protected:
    void expect_buttons_raise(const ButtonCase *cases, size_t count)
    {
        for (size_t i = 0; i < count; i++) {
            frame(200);
            inp_reset();
            push_button(cases[i].button, true);
            frame();
            EXPECT_EQ(raised_flags(), cases[i].flags) << "button " << cases[i].button;
            push_button(cases[i].button, false);
            frame();
        }
    }

    void TearDown() override
    {
        plat_set_two_player(false);
        InputTest::TearDown();
    }
};

static std::vector<int> frames_raising(int (*take)(), int frames);

// Outside a two-player game each second-player button raises its own flag
// and the direction, in the same poll: every screen reads its own flag.
TEST_F(SecondPlayerTest, SecondPlayerButtons)
{
    const ButtonCase cases[] = {
        {3, "up2 erase"}, {1, "down2 broom"}, {4, "left2 page_up"}, {5, "right2 page_down"},
        {0, "confirm"},   {2, "back"},
    };
    expect_buttons_raise(cases, std::size(cases));
}

// In a two-player game no press of the second player also confirms, sweeps
// (which ends the result of a finished game), leaves or erases; the first
// player keeps confirm and back. Afterwards the buttons are as before.
TEST_F(SecondPlayerTest, InATwoPlayerGameTheSecondPlayerButtonsOnlyMove)
{
    const ButtonCase in_game[] = {
        {3, "up2"}, {1, "down2"}, {4, "left2"}, {5, "right2"}, {0, "confirm"}, {2, "back"},
    };
    const ButtonCase after[] = {{1, "down2 broom"}, {3, "up2 erase"}};
    plat_set_two_player(true);
    expect_buttons_raise(in_game, std::size(in_game));
    push_button(4, true);
    EXPECT_EQ(frames_raising(inp_take_left2, 7), (std::vector<int>{0, 3, 6})) << "held, it repeats";
    push_button(4, false);
    frame();
    plat_set_two_player(false);
    expect_buttons_raise(after, std::size(after));
}

static std::vector<int> frames_raising(int (*take)(), int frames)
{
    std::vector<int> raised;
    for (int f = 0; f < frames; f++) {
        device.now += 60;
        inp_poll();
        if (take())
            raised.push_back(f);
    }
    return raised;
}

TEST_F(InputTest, HeldSecondPlayerButtonRepeatsLikeTheStick)
{
    push_button(4, true);
    EXPECT_EQ(frames_raising(inp_take_left2, 7), (std::vector<int>{0, 3, 6}));
    push_button(4, false);
    EXPECT_EQ(frames_raising(inp_take_left2, 7), std::vector<int>{});
}

TEST_F(InputTest, QuickSecondPlayerTapGivesOneStep)
{
    push_button(5, true);
    push_button(5, false);
    EXPECT_EQ(frames_raising(inp_take_right2, 8), (std::vector<int>{0}));
}

TEST_F(InputTest, SecondPadButtonsMoveNobody)
{
    SDL_Event e = {};
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.which = 1;
    e.jbutton.button = 3;
    ASSERT_EQ(SDL_PushEvent(&e), 0);
    frame();
    EXPECT_EQ(raised_flags(), "erase");
}

TEST_F(InputTest, StickAndButtonsAsOnTheDesktop)
{
    stick(16385, 0);
    push_button(0, true);
    frame();
    EXPECT_EQ(raised_flags(), "right confirm");
}

// The device reports a tap in display pixels.
TEST_F(InputTest, TapIsATouchInCanvasPixels)
{
    push_mouse(160, 120, SDL_BUTTON_LEFT);
    frame();
    EXPECT_EQ(inp_state().touch_pending, 1);
    EXPECT_EQ(inp_state().touch_x, 400);
    EXPECT_EQ(inp_state().touch_y, 300);
}

TEST_F(InputTest, QuitRequestIsDropped)
{
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 0);
    frame();
    EXPECT_EQ(raised_flags(), "");
}

// A power-off: each of its signals, caught, ends the program with status 0
// at the next poll, after the flow's quit hook (which saves the game); one
// ignored by whoever started the game stays ignored.
static void quit_hook_ran() { fputs("quit hook ran\n", stderr); }

static void power_off_at_poll(int sig, bool ignored)
{
    if (ignored)
        std::signal(sig, SIG_IGN);
    plat_set_quit_hook(quit_hook_ran);
    plat_catch_signals();
    raise(sig);
    inp_poll();
    fputs("still running\n", stderr);
    _exit(3);
}

TEST_F(InputTest, PowerOffSignalsEndTheGameAtTheNextPoll)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // under qemu-user too
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        EXPECT_EXIT(power_off_at_poll(sig, false), ::testing::ExitedWithCode(0), "quit hook ran") << sig;
        EXPECT_EXIT(power_off_at_poll(sig, true), ::testing::ExitedWithCode(3), "still running") << sig;
    }
}

// The sequences look between their frames.
TEST_F(InputTest, PowerOffEndsASequence)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            plat_set_quit_hook(quit_hook_ran);
            plat_catch_signals();
            raise(SIGTERM);
            plat_check_quit();
            _exit(3);
        },
        ::testing::ExitedWithCode(0), "quit hook ran");
}

// A power-off during the frame's sleep ends the game there: the sleep is far
// longer than any test. The death test's child has one thread, which the
// timer's signal reaches, in the sleep or just before it.
TEST_F(InputTest, PowerOffCutsTheFramesSleepShort)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            plat_set_quit_hook(quit_hook_ran);
            plat_catch_signals();
            struct sigevent event = {};
            event.sigev_notify = SIGEV_SIGNAL;
            event.sigev_signo = SIGTERM;
            timer_t timer;
            struct itimerspec soon = {};
            soon.it_value.tv_nsec = 1000000;
            if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0 || timer_settime(timer, 0, &soon, nullptr) != 0)
                _exit(4);
            plat_delay(600000);
            _exit(3);
        },
        ::testing::ExitedWithCode(0), "quit hook ran");
}
