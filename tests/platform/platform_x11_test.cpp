// The desktop stand-in on a real X server at depth 24, or at depth 16 when
// built with XVFB_DEPTH=16 (Xvfb, started by this test): the display the game
// gets, the 960x720 window showing it scaled, the full screen, and real keys
// and clicks sent with xdotool.
#include "device_display.h"
#include "input/input.h"
#include "platform/desktop_window.h"
#include "platform/desktop_x11.h"
#include "platform/platform.h"

#include <SDL.h>
#include <gtest/gtest.h>
// After gtest: Xlib's None and Bool macros clash with its names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#ifndef XVFB_DEPTH
#define XVFB_DEPTH 24
#endif
constexpr int DEPTH = XVFB_DEPTH;

// Waits end on the state they wait for; this bound only ends one that never comes.
constexpr Uint32 WAIT_BOUND_MS = 60000;

// Xvfb picks a free display number itself and writes it to the pipe. Servers
// started at the same moment by other tests can still lose the race for a
// number; such a server dies, and another one is started.
class XvfbEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        for (int attempt = 0; attempt < 10; attempt++) {
            std::string display = start_server();
            if (!display.empty() && answers(display)) {
                setenv("DISPLAY", display.c_str(), 1);
                setenv("SDL_VIDEODRIVER", "x11", 1);
                return;
            }
            stop_server();
        }
        FAIL() << "Xvfb did not start (is the xvfb package installed?)";
    }

    void TearDown() override { stop_server(); }

private:
    pid_t server = -1;

    std::string start_server()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return "";
        server = fork();
        if (server == 0) {
            close(fds[0]);
            char fd[16];
            std::snprintf(fd, sizeof fd, "%d", fds[1]);
            std::freopen("/dev/null", "w", stderr);
            execlp("Xvfb", "Xvfb", "-displayfd", fd, "-screen", "0", DEPTH == 16 ? "1280x1024x16" : "1280x1024x24",
                   "-nolisten", "tcp", "-noreset",
                   static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (server > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        return number.empty() ? "" : ":" + number;
    }

    // The server is ours and takes connections.
    bool answers(const std::string &display)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_BOUND_MS);
        while (std::chrono::steady_clock::now() < end) {
            if (waitpid(server, nullptr, WNOHANG) != 0) {
                server = -1;
                return false;
            }
            if (Display *d = XOpenDisplay(display.c_str())) {
                XCloseDisplay(d);
                usleep(50000); // a server that lost the race for the number dies at once
                return waitpid(server, nullptr, WNOHANG) == 0;
            }
            usleep(20000);
        }
        return false;
    }

    void stop_server()
    {
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        server = -1;
    }
};

static std::string run(const std::string &command)
{
    std::string out;
    FILE *p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p))
        out += buf;
    pclose(p);
    return out;
}

class X11Test : public ::testing::Test {
protected:
    SDL_Surface *display = nullptr;
    Display *x = nullptr;
    SDL_SysWMinfo wm = {};

    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_TIMER), 0)
            << SDL_GetError() << " on " << getenv("DISPLAY");
        desktop_depth = SDL_GetVideoInfo()->vfmt->BitsPerPixel;
        display = plat_set_video_mode(320, 240, 16, SDL_FULLSCREEN | SDL_ANYFORMAT);
        ASSERT_NE(display, nullptr);
        inp_open_joystick();
        SDL_VERSION(&wm.version);
        ASSERT_EQ(SDL_GetWMInfo(&wm), 1);
        x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr);
        inp_reset();
    }

    void TearDown() override
    {
        if (x)
            XCloseDisplay(x);
        SDL_Quit();
    }

    int desktop_depth = 0;

    static std::string id(Window w) { return std::to_string(static_cast<unsigned long>(w)); }

    void draw_pattern()
    {
        for (int yy = 0; yy < 240; yy++)
            for (int xx = 0; xx < 320; xx++)
                reinterpret_cast<Uint16 *>(static_cast<Uint8 *>(display->pixels) + yy * 640)[xx] =
                    Uint16((xx * 7 + yy * 131) ^ (yy << 9));
    }

    Uint16 display_pixel(int xx, int yy) const
    {
        return reinterpret_cast<const Uint16 *>(static_cast<const Uint8 *>(display->pixels) + yy * 640)[xx];
    }

    // The X pixel shows the RGB565 colour as SDL converts it: each field's
    // bits at the top of its 8-bit channel, the bits below 0.
    static bool shows(unsigned long rgb, Uint16 c)
    {
        if (DEPTH == 16)
            return (rgb & 0xFFFF) == c;
        unsigned long want = (unsigned long)(c >> 11) << 19 | (unsigned long)((c >> 5) & 0x3F) << 10 |
                             (unsigned long)(c & 0x1F) << 3;
        return (rgb & 0xFFFFFF) == want;
    }

    // Screen pixels that do not show display pixel (sx - left) / scale, (sy - top) / scale.
    int wrong_pixels(Window w, int width, int height, int left, int top, int scale)
    {
        x11_frame_wait_read(); // frames go to the server without waiting: wait until it has read the last one
        XSync(x, False);
        XImage *image = XGetImage(x, w, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!image)
            return -1;
        int wrong = 0;
        for (int sy = 0; sy < height; sy++) {
            for (int sx = 0; sx < width; sx++) {
                unsigned long rgb = XGetPixel(image, sx, sy);
                int dx = sx - left, dy = sy - top;
                bool inside = dx >= 0 && dy >= 0 && dx < 320 * scale && dy < 240 * scale;
                wrong += inside ? !shows(rgb, display_pixel(dx / scale, dy / scale)) : (rgb & 0xFFFFFF) != 0;
            }
        }
        XDestroyImage(image);
        return wrong;
    }

    void focus() { run("xdotool windowfocus --sync " + id(wm.info.x11.wmwindow)); }

    // Polls as the screens do until the condition holds; false only when it
    // never comes.
    template <typename Condition>
    static bool poll_until(Condition done)
    {
        for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < WAIT_BOUND_MS;) {
            inp_poll();
            if (done())
                return true;
            SDL_Delay(10);
        }
        return false;
    }
};

TEST_F(X11Test, DisplayIsRgb565AndTheWindowAtTheDesktopsDepth)
{
    const unsigned bits = DEPTH == 16 ? 16 : 32, red = DEPTH == 16 ? 0xF800 : 0xFF0000;
    EXPECT_EQ(desktop_depth, int(bits)) << "the X server's own format";
    expect_device_display(display);
    SDL_Surface *screen = SDL_GetVideoSurface();
    EXPECT_EQ(screen->format->BitsPerPixel, bits) << "the window at the desktop's own depth: SDL converts nothing";
    EXPECT_EQ(screen->format->Rmask, red);
    SDL_Surface *picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_Surface *converted = plat_display_format(picture);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->format->BitsPerPixel, 16) << "pictures take the display's format, not the window's";
    EXPECT_EQ(converted->format->Gmask, 0x07E0u);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(picture);
}

TEST_F(X11Test, WindowIs960x720)
{
    SDL_Surface *screen = SDL_GetVideoSurface();
    EXPECT_EQ(screen->w, 960);
    EXPECT_EQ(screen->h, 720);
    std::string info = run("xwininfo -id " + id(wm.info.x11.wmwindow));
    EXPECT_NE(info.find("Width: 960"), std::string::npos) << info;
    EXPECT_NE(info.find("Height: 720"), std::string::npos) << info;
    EXPECT_NE(info.find("Depth: " + std::to_string(DEPTH)), std::string::npos) << info;
}

TEST_F(X11Test, WindowShowsTheDisplayScaledThreeTimes)
{
    draw_pattern();
    ASSERT_EQ(plat_flip(display), 0);
    EXPECT_EQ(wrong_pixels(wm.info.x11.window, 960, 720, 0, 0, 3), 0);
}

// A frame shows only its changed rows again; the window then shows every row of it.
TEST_F(X11Test, ChangedRowsOfALaterFrameReachTheWindow)
{
    draw_pattern();
    ASSERT_EQ(plat_flip(display), 0);
    for (int yy : {0, 117, 239})
        for (int xx = 0; xx < 320; xx++)
            reinterpret_cast<Uint16 *>(static_cast<Uint8 *>(display->pixels) + yy * 640)[xx] = Uint16(0xF81F ^ xx);
    ASSERT_EQ(plat_flip(display), 0);
    EXPECT_EQ(wrong_pixels(wm.info.x11.window, 960, 720, 0, 0, 3), 0);
    ASSERT_EQ(plat_flip(display), 0); // nothing changed
    EXPECT_EQ(wrong_pixels(wm.info.x11.window, 960, 720, 0, 0, 3), 0);
}

TEST_F(X11Test, F11GivesTheFullScreenScaledAndCentredAndAltEnterTheWindowBack)
{
    focus();
    draw_pattern();
    plat_flip(display);
    run("xdotool key F11");
    ASSERT_TRUE(poll_until([] { return desktop_window().fullscreen; }));
    SDL_Surface *screen = SDL_GetVideoSurface();
    EXPECT_EQ(screen->w, 1280);
    EXPECT_EQ(screen->h, 1024);
    EXPECT_EQ(desktop_window().scale, 4);
    EXPECT_EQ(desktop_window().left, 0);
    EXPECT_EQ(desktop_window().top, 32);
    plat_flip(display);
    EXPECT_EQ(wrong_pixels(DefaultRootWindow(x), 1280, 1024, 0, 32, 4), 0);

    run("xdotool mousemove 640 20 click 1"); // on the border above the picture
    run("xdotool mousemove 640 512 click 1");
    ASSERT_TRUE(poll_until([] { return inp_state().touch_pending == 1; }));
    EXPECT_EQ(inp_state().touch_x, 400);
    EXPECT_EQ(inp_state().touch_y, 300);
    inp_reset();
    run("xdotool mousemove 5 1020 click 1");
    for (int i = 0; i < 10; i++)
        inp_poll();
    EXPECT_EQ(inp_state().touch_pending, 0) << "the border below the picture is no touch";

    run("xdotool key alt+Return");
    ASSERT_TRUE(poll_until([] { return !desktop_window().fullscreen; }));
    EXPECT_EQ(SDL_GetVideoSurface()->w, 960);
    EXPECT_EQ(SDL_GetVideoSurface()->h, 720);
    EXPECT_EQ(inp_state().confirm, 0) << "Alt+Enter is not confirm";
}

TEST_F(X11Test, RealKeysRaiseTheFlags)
{
    focus();
    run("xdotool key Return");
    EXPECT_TRUE(poll_until([] { return inp_state().confirm == 1; }));
    run("xdotool key Escape");
    EXPECT_TRUE(poll_until([] { return inp_state().back == 1; }));
    run("xdotool type q");
    EXPECT_TRUE(poll_until([] { return inp_state().typed_char == 'q'; }));
    EXPECT_EQ(inp_take_char(), 'q'); // the next one waits until this one is taken
    run("xdotool key shift+w");
    EXPECT_TRUE(poll_until([] { return inp_state().typed_char == 'W'; }));
    EXPECT_TRUE(poll_until([] { return inp_state().up2 == 1; }));
}

// xdotool presses and releases within a few ms: far less than a frame.
TEST_F(X11Test, QuickArrowTapGivesOnePush)
{
    focus();
    run("xdotool key Right");
    ASSERT_TRUE(poll_until([] { return inp_state().right == 1; }));
    int pushes = 0;
    for (int i = 0; i < 40; i++) {
        inp_poll();
        pushes += inp_take_right();
        SDL_Delay(20);
    }
    EXPECT_EQ(pushes, 1);
}

TEST_F(X11Test, ClickIsATouchInCanvasPixels)
{
    run("xdotool mousemove --window " + id(wm.info.x11.window) + " 480 360 click 1");
    ASSERT_TRUE(poll_until([] { return inp_state().touch_pending == 1; }));
    EXPECT_EQ(inp_state().touch_x, 400);
    EXPECT_EQ(inp_state().touch_y, 300);
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);
    return RUN_ALL_TESTS();
}
