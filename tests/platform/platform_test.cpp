// The desktop stand-in under the dummy video driver: the display the game
// gets, the scaled window, the keyboard and mouse translation, the window's
// own events and the screenshots.
#include "device_display.h"
#include "test_picture.h"
#include "work_folder.h"
#include "platform/desktop_window_internal.h"
#include "platform/platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

// Starts SDL anew for each test and keeps the surface plat_set_video_mode gave. Tests push
// hand-made events and read back what plat_poll_event or the stick calls make of them; the clock,
// delay, flip, file and axis hooks are not reset by TearDown, so a test that sets one puts it back
// to null itself.
class PlatformTest : public ::testing::Test {
protected:
    SDL_Surface *display = nullptr;

    void SetUp() override
    {
        // SDL_Init picks the video driver from the environment, so this has to come first.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_TIMER), 0);
        display = plat_set_video_mode(320, 240, 16, SDL_FULLSCREEN | SDL_ANYFORMAT);
        ASSERT_NE(display, nullptr);
    }

    void TearDown() override
    {
        plat_set_quit_hook(nullptr);
        SDL_Quit();
    }

    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 0); }

    // A press left with unicode 0 stands for a key that types nothing; with a code it can also
    // come back from drained as a char word.
    static SDL_Event key(SDLKey sym, bool down, Uint16 unicode = 0, SDLMod mod = KMOD_NONE)
    {
        SDL_Event e = {};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.keysym.unicode = unicode;
        e.key.keysym.mod = mod;
        return e;
    }

    static SDL_Event active(Uint8 state, bool gain)
    {
        SDL_Event e = {};
        e.type = SDL_ACTIVEEVENT;
        e.active.state = state;
        e.active.gain = gain;
        return e;
    }

    // Everything the layer hands on, as short words.
    static std::vector<std::string> drained()
    {
        // Polling is also what makes the layer act on focus, full-screen, screenshot and quit
        // events, so some tests call this and drop the words.
        std::vector<std::string> out;
        SDL_Event e;
        char word[48];
        while (plat_poll_event(&e)) {
            switch (e.type) {
            case SDL_JOYBUTTONDOWN:
            case SDL_JOYBUTTONUP:
                std::snprintf(word, sizeof word, "%s%d/%d", e.type == SDL_JOYBUTTONDOWN ? "press" : "release",
                              e.jbutton.button, e.jbutton.which);
                break;
            case SDL_KEYDOWN:
                std::snprintf(word, sizeof word, "char%d", e.key.keysym.unicode);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                std::snprintf(word, sizeof word, "mouse%d@%d,%d%s", e.button.button, e.button.x, e.button.y,
                              e.type == SDL_MOUSEBUTTONUP ? "up" : "");
                break;
            default:
                std::snprintf(word, sizeof word, "event%d", e.type);
            }
            out.push_back(word);
        }
        return out;
    }

    static Uint16 display_pixel(const SDL_Surface *s, int x, int y)
    {
        // The pitch counts bytes, so the row is stepped to before the cast and only x is scaled by
        // the pixel size.
        return reinterpret_cast<const Uint16 *>(static_cast<const Uint8 *>(s->pixels) + y * s->pitch)[x];
    }

    // A picture where every display pixel differs from its neighbours.
    void draw_pattern()
    {
        // Rows are taken to be 640 bytes apart, 320 pixels of 2 bytes. Pixel (1,0) gets 7 and
        // pixel (0,1) gets 131 ^ 512 = 643, so a shifted or swapped copy shows.
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++)
                reinterpret_cast<Uint16 *>(static_cast<Uint8 *>(display->pixels) + y * 640)[x] =
                    Uint16((x * 7 + y * 131) ^ (y << 9));
    }
};

using Words = std::vector<std::string>;

TEST_F(PlatformTest, DisplayIsRgb565WithSixHundredFortyByteRows)
{
    expect_device_display(display);
    EXPECT_EQ(display->format->BytesPerPixel, 2);
    EXPECT_EQ(display->format->Amask, 0u);
    // The helpers here touch pixels without locking the surface, which SDL allows only while this
    // is false.
    EXPECT_FALSE(SDL_MUSTLOCK(display));
}

TEST_F(PlatformTest, WindowIsThreeTimesTheDisplayAtSixteenBits)
{
    SDL_Surface *screen = SDL_GetVideoSurface();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen, display);
    EXPECT_EQ(screen->w, 960);
    EXPECT_EQ(screen->h, 720);
    EXPECT_EQ(screen->format->BitsPerPixel, 16);
    EXPECT_FALSE(screen->flags & SDL_FULLSCREEN);
    char title[16] = "";
    char *t = title, *icon = nullptr;
    SDL_WM_GetCaption(&t, &icon);
    EXPECT_STREQ(t, "Talvor");
}

// What SDL_DisplayFormat gives the pictures must match the display.
TEST_F(PlatformTest, PicturesConvertToTheDisplaysFormat)
{
    SDL_Surface *picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_Surface *converted = SDL_DisplayFormat(picture);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->format->BitsPerPixel, 16);
    EXPECT_EQ(converted->format->Rmask, 0xF800u);
    EXPECT_EQ(converted->format->Gmask, 0x07E0u);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(picture);
}

// The desktop converts pictures to the display's format itself, whatever the
// window's depth: on a 16-bit screen that is exactly what SDL_DisplayFormat gives.
TEST_F(PlatformTest, PicturesConvertForTheDisplayAsSdlDisplayFormatDoes)
{
    struct Case {
        int bpp;
        Uint32 r, g, b, a, key_flags, alpha_flags;
    };
    // In order: plain 32 bits; 24 bits with red and blue swapped and a colour key; a palette with
    // a run-length coded key; one alpha for the whole picture; alpha in each pixel as well.
    const Case cases[] = {
        {32, 0xFF0000, 0xFF00, 0xFF, 0, 0, 0},
        {24, 0xFF, 0xFF00, 0xFF0000, 0, SDL_SRCCOLORKEY, 0},
        {8, 0, 0, 0, 0, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0},
        {32, 0xFF0000, 0xFF00, 0xFF, 0, 0, SDL_SRCALPHA},
        {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0, SDL_SRCALPHA},
    };
    for (const Case &c : cases) {
        SDL_Surface *picture = test_picture(37, 11, c.bpp, c.r, c.g, c.b, c.a);
        ASSERT_NE(picture, nullptr);
        if (c.key_flags)
            SDL_SetColorKey(picture, c.key_flags, 5);
        if (c.alpha_flags)
            SDL_SetAlpha(picture, c.alpha_flags, 200);
        SDL_Surface *ours = plat_display_format(picture), *sdls = SDL_DisplayFormat(picture);
        ASSERT_NE(ours, nullptr);
        ASSERT_NE(sdls, nullptr);
        EXPECT_EQ(ours->flags, sdls->flags) << c.bpp;
        EXPECT_EQ(ours->format->colorkey, sdls->format->colorkey) << c.bpp;
        EXPECT_EQ(ours->format->alpha, sdls->format->alpha) << c.bpp;
        EXPECT_EQ(ours->format->Rmask, 0xF800u);
        // Only the 2 * w bytes that hold pixels are compared, row by row: 37 pixels fill 74 bytes,
        // SDL pads the row to a multiple of four, and the padding has no defined value.
        for (int y = 0; y < ours->h; y++)
            EXPECT_EQ(std::memcmp(static_cast<Uint8 *>(ours->pixels) + y * ours->pitch,
                                  static_cast<Uint8 *>(sdls->pixels) + y * sdls->pitch, ours->w * 2), 0) << c.bpp << " row " << y;
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
        SDL_FreeSurface(picture);
    }
}

TEST_F(PlatformTest, FlipShowsEachDisplayPixelAsThreeByThreeSquare)
{
    draw_pattern();
    ASSERT_EQ(plat_flip(display), 0);
    SDL_Surface *screen = SDL_GetVideoSurface();
    // Mismatches are summed so that a broken flip gives one failure, not up to 691200. Window
    // columns 3, 4 and 5 must all show display column 1, as x / 3 cuts off the rest.
    int wrong = 0;
    for (int y = 0; y < 720; y++)
        for (int x = 0; x < 960; x++)
            wrong += display_pixel(screen, x, y) != display_pixel(display, x / 3, y / 3);
    EXPECT_EQ(wrong, 0);
}

TEST_F(PlatformTest, FlipOfAnotherSurfaceIsRefused)
{
    // Size and masks match the display's, so only the identity of the surface can be the reason
    // for the refusal.
    SDL_Surface *other = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x1F, 0);
    EXPECT_EQ(plat_flip(other), -1);
    EXPECT_EQ(plat_flip(nullptr), -1);
    SDL_FreeSurface(other);
}

TEST(WindowScale, ThreeWhenItFitsElseTheLargestThatFits)
{
    struct Case {
        int w, h, scale;
    };
    // Both sides must fit: 959x1000 is one column short of 960 and 1366x719 one row short of 720,
    // so both give 2. Below 320x240 the scale stays at 1, and 0x0 gives 3.
    const Case cases[] = {
        {3840, 2160, 3}, {1920, 1080, 3}, {1280, 1024, 3}, {960, 720, 3}, {959, 1000, 2}, {1366, 719, 2},
        {640, 480, 2},   {639, 480, 1},   {320, 240, 1},   {200, 100, 1}, {0, 0, 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(window_scale_for(c.w, c.h, 320, 240), c.scale) << c.w << "x" << c.h;
}

TEST_F(PlatformTest, F11AndAltEnterToggleTheFullScreen)
{
    push(key(SDLK_F11, true));
    // The release of a key the layer used for itself must not come through either.
    push(key(SDLK_F11, false));
    EXPECT_EQ(drained(), Words{});
    EXPECT_TRUE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);
    EXPECT_TRUE(desktop_window().fullscreen);
    // The second toggle goes back to the window. The key carries a character code as a real Enter
    // would, yet neither a button nor a char word may come out.
    push(key(SDLK_RETURN, true, '\r', KMOD_RALT));
    EXPECT_EQ(drained(), Words{});
    EXPECT_FALSE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);
    EXPECT_EQ(SDL_GetVideoSurface()->w, 960);
    draw_pattern();
    EXPECT_EQ(plat_flip(display), 0) << "the display outlives the mode changes";
    EXPECT_EQ(display_pixel(SDL_GetVideoSurface(), 959, 719), display_pixel(display, 319, 239));
}

TEST_F(PlatformTest, KeysBecomeTheDevicesButtons)
{
    const SDLKey keys[] = {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE, SDLK_LCTRL,
                           SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_PAGEUP, SDLK_PAGEDOWN};
    for (SDLKey k : keys) {
        push(key(k, true));
        push(key(k, false));
    }
    EXPECT_EQ(drained(), (Words{"press0/0", "release0/0", "press0/0", "release0/0", "press1/0", "release1/0",
                                "press1/0", "release1/0", "press2/0", "release2/0", "press3/0", "release3/0",
                                "press4/0", "release4/0", "press5/0", "release5/0"}));
}

TEST_F(PlatformTest, StickKeysGiveNoEventsButTypedLettersPass)
{
    for (SDLKey k : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_F12})
        push(key(k, true));
    push(key(SDLK_w, true, 'w'));
    push(key(SDLK_SPACE, true, ' '));
    push(key(SDLK_RSHIFT, true));
    // 'w' is character 119 and drives the second stick too. Space gives its button first and then
    // its character, 32; shift types nothing and gives no word.
    EXPECT_EQ(drained(), (Words{"char119", "press1/0", "char32"}));
}

TEST_F(PlatformTest, HeldArrowsDeflectTheStickFully)
{
    push(key(SDLK_LEFT, true));
    push(key(SDLK_DOWN, true));
    // The update takes in the queued presses itself; no poll came before it. The axis calls then
    // return the values sampled here.
    plat_joystick_update();
    EXPECT_EQ(plat_joystick_get_axis(nullptr, 0), PLAT_STICK_MIN);
    EXPECT_EQ(plat_joystick_get_axis(nullptr, 1), PLAT_STICK_MAX);
    EXPECT_EQ(plat_second_stick_axis(0), 0);
    // Emptying the queue must not release the keys: the layer remembers what is held.
    drained();
    plat_joystick_update();
    EXPECT_EQ(plat_joystick_get_axis(nullptr, 0), PLAT_STICK_MIN) << "still held";
    push(key(SDLK_LEFT, false));
    push(key(SDLK_DOWN, false));
    plat_joystick_update();
    EXPECT_EQ(plat_joystick_get_axis(nullptr, 0), 0) << "a queued release counts at once";
    EXPECT_EQ(plat_joystick_get_axis(nullptr, 1), 0);
}

TEST_F(PlatformTest, WasdDeflectTheSecondStick)
{
    push(key(SDLK_d, true, 'd'));
    push(key(SDLK_w, true, 'w'));
    plat_joystick_update();
    EXPECT_EQ(plat_second_stick_axis(0), PLAT_STICK_MAX);
    EXPECT_EQ(plat_second_stick_axis(1), PLAT_STICK_MIN);
    EXPECT_EQ(plat_joystick_get_axis(nullptr, 0), 0);
}

TEST_F(PlatformTest, TapBetweenSamplesDeflectsOneSample)
{
    plat_joystick_update();
    push(key(SDLK_RIGHT, true));
    push(key(SDLK_RIGHT, false));
    drained(); // the tap came and went before the stick was sampled
    // By now the key is up again, so the layer has to remember the press until one sample has
    // shown it; the sample after that reads 0.
    plat_joystick_update();
    EXPECT_EQ(plat_joystick_get_axis(nullptr, 0), PLAT_STICK_MAX);
    plat_joystick_update();
    EXPECT_EQ(plat_joystick_get_axis(nullptr, 0), 0);
}

TEST_F(PlatformTest, LosingTheFocusReleasesTheKeys)
{
    push(key(SDLK_UP, true));
    drained();
    // No release of the up key is sent, as a window without focus would not get it. The press was
    // not sampled yet, but unlike a tap it must leave no trace.
    push(active(SDL_APPINPUTFOCUS, false));
    drained();
    plat_joystick_update();
    EXPECT_EQ(plat_joystick_get_axis(nullptr, 1), 0);
}

// Gives each axis its own value so that a mix-up shows: stick 1, axis 0 is 1000 * (10 + 0 + 1) =
// 11000. The largest used, 12000, fits in Sint16.
static Sint16 pads(int stick, int axis) { return Sint16(1000 * (stick * 10 + axis + 1)); }

TEST_F(PlatformTest, AxisSourceStandsInForThePads)
{
    plat_set_axis_source(pads);
    plat_joystick_update();
    EXPECT_EQ(plat_joystick_get_axis(nullptr, 0), 1000);
    EXPECT_EQ(plat_joystick_get_axis(nullptr, 1), 2000);
    EXPECT_EQ(plat_second_stick_axis(0), 11000);
    EXPECT_EQ(plat_second_stick_axis(1), 12000);
    push(key(SDLK_RIGHT, true));
    plat_joystick_update();
    EXPECT_EQ(plat_joystick_get_axis(nullptr, 0), PLAT_STICK_MAX) << "a key wins on its axis";
    EXPECT_EQ(plat_joystick_get_axis(nullptr, 1), 2000);
    plat_set_axis_source(nullptr);
    EXPECT_EQ(plat_second_stick_axis(0), 0) << "no second pad here";
}

static Uint32 fixed_clock() { return 123456u; }

TEST_F(PlatformTest, ClockCanBeSet)
{
    plat_set_clock(fixed_clock);
    EXPECT_EQ(plat_get_ticks(), 123456u);
    plat_set_clock(nullptr);
    // Null brings the real clock back, which must still read less than 123456 ms, about two
    // minutes, to be told from the fixed one.
    EXPECT_LT(plat_get_ticks(), 123456u);
}

// The hooks are plain functions without a context argument, so they leave what they saw in these
// variables for the test to read.
static Uint32 waited_ms;
static void count_wait(Uint32 ms) { waited_ms += ms; }
static SDL_Surface *flipped;
// Returning false ends plat_flip with success before the surface is refused, so even null gives 0.
static bool keep_from_screen(SDL_Surface *d)
{
    flipped = d;
    return false;
}
// Returning true hands the surface on to the real flip, which still refuses null with -1.
static bool let_through(SDL_Surface *d)
{
    flipped = d;
    return true;
}
static FILE *no_files(const char *, const char *) { return nullptr; }

TEST_F(PlatformTest, WaitFlipAndFileOpenCanBeSet)
{
    plat_set_delay(count_wait);
    waited_ms = 0;
    plat_delay(40);
    plat_delay(20);
    EXPECT_EQ(waited_ms, 60u);
    plat_set_delay(nullptr);

    plat_set_flip_hook(keep_from_screen);
    EXPECT_EQ(plat_flip(nullptr), 0) << "kept from the screen: no failure";
    EXPECT_EQ(flipped, nullptr);
    plat_set_flip_hook(let_through);
    EXPECT_EQ(plat_flip(display), 0);
    EXPECT_EQ(flipped, display);
    EXPECT_EQ(plat_flip(nullptr), -1) << "let through to the real flip";
    plat_set_flip_hook(nullptr);

    plat_set_file_open(no_files);
    EXPECT_EQ(plat_open_file("/dev/null", "rb"), nullptr);
    plat_set_file_open(nullptr);
    FILE *f = plat_open_file("/dev/null", "rb");
    ASSERT_NE(f, nullptr);
    fclose(f);
}

TEST_F(PlatformTest, MouseButtonsReportDisplayPixels)
{
    auto mouse = [](Uint8 type, int x, int y, Uint8 button) {
        SDL_Event e = {};
        e.type = type;
        e.button.button = button;
        e.button.x = Uint16(x);
        e.button.y = Uint16(y);
        return e;
    };
    push(mouse(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_LEFT));
    push(mouse(SDL_MOUSEBUTTONDOWN, 2, 5, SDL_BUTTON_LEFT));
    push(mouse(SDL_MOUSEBUTTONUP, 959, 719, SDL_BUTTON_LEFT));
    push(mouse(SDL_MOUSEBUTTONDOWN, 480, 361, SDL_BUTTON_RIGHT));
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    push(motion);
    // Window positions are divided by 3 and cut: (2,5) becomes (0,1) and (480,361) becomes
    // (160,120). The right button keeps SDL's number 3, and the motion event gives no word.
    EXPECT_EQ(drained(), (Words{"mouse1@0,0", "mouse1@0,1", "mouse1@319,239up", "mouse3@160,120"}));
}

TEST_F(PlatformTest, JoystickAndOtherEventsPassThrough)
{
    SDL_Event button = {};
    button.type = SDL_JOYBUTTONDOWN;
    button.jbutton.which = 1;
    button.jbutton.button = 7;
    push(button);
    SDL_Event user = {};
    user.type = SDL_USEREVENT;
    push(user);
    SDL_Event expose = {};
    expose.type = SDL_VIDEOEXPOSE;
    push(expose);
    // The pad's button keeps its own number and pad; 24 is SDL_USEREVENT, and the expose event
    // goes no further.
    EXPECT_EQ(drained(), (Words{"press7/1", "event24"}));
}

// Under user-mode emulation a test cannot run its own binary again, so
// there the death tests only fork.
#ifdef TALVOR_EMULATED
static const char *const DEATH_TEST_STYLE = "fast";
#else
// The threadsafe style starts the test binary again for each child instead of carrying on from a
// bare fork, which copies only the calling thread of a process.
static const char *const DEATH_TEST_STYLE = "threadsafe";
#endif

static void say_saved()
{
    std::fputs("saved the running game\n", stderr);
}

TEST_F(PlatformTest, ClosingTheWindowRunsTheQuitHookThenExitsWithZero)
{
    GTEST_FLAG_SET(death_test_style, DEATH_TEST_STYLE);
    // The block runs in a child process. drained must not return: if the layer does not exit by
    // itself, the child ends with 3 and the test fails.
    EXPECT_EXIT(
        {
            plat_set_quit_hook(say_saved);
            SDL_Event quit = {};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            drained();
            std::fputs("still running\n", stderr);
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "saved the running game");
}

TEST_F(PlatformTest, ClosingWithoutAHookStillExitsWithZero)
{
    GTEST_FLAG_SET(death_test_style, DEATH_TEST_STYLE);
    EXPECT_EXIT(
        {
            SDL_Event quit = {};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            drained();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PlatformTest, MinimisedWindowWaitsUntilRestored)
{
    push(active(SDL_APPACTIVE, false));
    push(key(SDLK_RETURN, true)); // cannot happen while minimised; dropped all the same
    // The state is a set of bits, so one event restores window and focus together; from here on
    // keys count again.
    push(active(SDL_APPACTIVE | SDL_APPINPUTFOCUS, true));
    push(key(SDLK_ESCAPE, true));
    EXPECT_EQ(drained(), Words{"press2/0"});
}

static bool restored;

static Uint32 restore_later(Uint32, void *)
{
    SDL_Event e = {};
    e.type = SDL_ACTIVEEVENT;
    e.active.state = SDL_APPACTIVE;
    e.active.gain = 1;
    // Set before the push, since the waiting poll may return as soon as the event is in the queue.
    restored = true;
    SDL_PushEvent(&e);
    return 0;
}

TEST_F(PlatformTest, MinimisedWindowBlocksThePoll)
{
    restored = false;
    push(active(SDL_APPACTIVE, false));
    // The restoring event comes about 50 ms later from the timer; a poll that did not wait would
    // return with restored still false.
    SDL_AddTimer(50, restore_later, nullptr);
    drained();
    EXPECT_TRUE(restored) << "the poll came back only after the window did";
}

TEST_F(PlatformTest, ClosingAMinimisedWindowExitsWithZero)
{
    GTEST_FLAG_SET(death_test_style, DEATH_TEST_STYLE);
    // A minimised window drops key presses, but the quit must get through and run the hook; no
    // restoring event follows here to end the wait.
    EXPECT_EXIT(
        {
            plat_set_quit_hook(say_saved);
            push(active(SDL_APPACTIVE, false));
            SDL_Event quit = {};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            drained();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "saved the running game");
}

// Shots are named relative to the working folder, so each test gets one of its own, entered after
// SDL is up and left before it is shut down.
class ScreenshotTest : public PlatformTest {
protected:
    WorkFolder work;

    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(work_folder_enter(work, "talvor-shots"));
    }

    void TearDown() override
    {
        ASSERT_TRUE(work_folder_leave(work));
        PlatformTest::TearDown();
    }

    static std::string read_all(const char *path)
    {
        std::string text;
        if (FILE *f = std::fopen(path, "rb")) {
            char buf[256];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
                text.append(buf, n);
            std::fclose(f);
        }
        return text;
    }
};

TEST_F(ScreenshotTest, F12SavesTheDisplayWithoutOverwriting)
{
    // Number 1 is taken, so the first shot must go to 0002.
    FILE *earlier = std::fopen("talvor_shot_0001.bmp", "wb");
    ASSERT_NE(earlier, nullptr);
    std::fputs("an earlier shot", earlier);
    std::fclose(earlier);
    draw_pattern();
    push(key(SDLK_F12, true));
    push(key(SDLK_F12, false));
    push(key(SDLK_F12, true));
    EXPECT_EQ(drained(), Words{});
    EXPECT_EQ(read_all("talvor_shot_0001.bmp"), "an earlier shot");
    for (const char *name : {"talvor_shot_0002.bmp", "talvor_shot_0003.bmp"}) {
        SDL_Surface *shot = SDL_LoadBMP(name);
        ASSERT_NE(shot, nullptr) << name;
        EXPECT_EQ(shot->w, 320);
        EXPECT_EQ(shot->h, 240);
        // The loaded BMP may hold its pixels in another layout; converting it back to the
        // display's format lets the 16-bit values be compared directly.
        SDL_Surface *same = SDL_ConvertSurface(shot, display->format, SDL_SWSURFACE);
        int wrong = 0;
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++)
                wrong += display_pixel(same, x, y) != display_pixel(display, x, y);
        EXPECT_EQ(wrong, 0) << name;
        SDL_FreeSurface(same);
        SDL_FreeSurface(shot);
    }
    EXPECT_EQ(plat_save_screenshot(), 4);
}

// The shot is written whole under its own name first: a link planted there
// is not written through, and nothing but the numbered shot stays.
TEST_F(ScreenshotTest, ShotIsWrittenAsideThenNamed)
{
    FILE *victim = std::fopen("victim", "wb");
    ASSERT_NE(victim, nullptr);
    std::fputs("keep me", victim);
    std::fclose(victim);
    // Writing to the temporary name without first removing the link would overwrite victim, so its
    // text tells whether the link was followed.
    ASSERT_EQ(symlink("victim", "talvor_shot.bmp.tmp"), 0);
    draw_pattern();
    EXPECT_EQ(plat_save_screenshot(), 1);
    EXPECT_EQ(read_all("victim"), "keep me");
    // access follows links and victim still exists, so a failure means that the link itself is
    // gone.
    EXPECT_NE(access("talvor_shot.bmp.tmp", F_OK), 0) << "the temporary name is gone";
    SDL_Surface *shot = SDL_LoadBMP("talvor_shot_0001.bmp");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 320);
    SDL_FreeSurface(shot);
    std::remove("victim");
}
