#include "platform/desktop_window.h"

#include "platform/platform.h"
#include "platform/platform_build.h"
#include "platform/stick_keys.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

constexpr int WINDOW_SCALE = 3;

static DesktopWindow win;

// Without a window system SDL would fall back to drawing the game as text
// in the terminal; a window is what the desktop build stands in with, so
// only the X11 driver is tried unless the player names one.
int plat_check_display()
{
    const char *chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen)
        return 1;
    static char x11_only[] = "SDL_VIDEODRIVER=x11";
    putenv(x11_only);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        return 1;
    const char *display = std::getenv("DISPLAY");
    std::fprintf(stderr, "talvor: no graphical display could be opened (%s%s); start it on a desktop, or choose a video driver with SDL_VIDEODRIVER\n",
                 display ? "DISPLAY=" : "DISPLAY is not set", display ? display : "");
    return 0;
}

const DesktopWindow &desktop_window() { return win; }
SDL_Surface *plat_display() { return win.display; }

int window_scale_for(int desktop_w, int desktop_h, int w, int h)
{
    if (desktop_w <= 0 || desktop_h <= 0)
        return WINDOW_SCALE;
    if (WINDOW_SCALE * w <= desktop_w && WINDOW_SCALE * h <= desktop_h)
        return WINDOW_SCALE;
    return std::max(1, std::min(desktop_w / w, desktop_h / h));
}

int plat_init(Uint32 flags)
{
    int done = SDL_Init(flags & ~Uint32(SDL_INIT_TIMER));
    if (done == 0)
        window_watch_x_connection();
    return done;
}

// Asked for 16 bits without SDL_ANYFORMAT, SDL keeps a 16-bit surface in
// front of any desktop depth, so pictures SDL_DisplayFormat converts come out
// RGB565 like the display.
static bool open_screen(bool fullscreen)
{
    int w, h;
    Uint32 flags = SDL_SWSURFACE;
    if (fullscreen && win.desktop_w > 0 && win.desktop_h > 0) {
        w = win.desktop_w;
        h = win.desktop_h;
    } else {
        int scale = window_scale_for(win.desktop_w, win.desktop_h, win.display->w, win.display->h);
        w = win.display->w * scale;
        h = win.display->h * scale;
    }
    if (fullscreen)
        flags |= SDL_FULLSCREEN;
    SDL_Surface *screen = SDL_SetVideoMode(w, h, 16, flags);
    if (!screen)
        return false;
    win.screen = screen;
    win.fullscreen = fullscreen;
    win.scale = std::max(1, std::min(screen->w / win.display->w, screen->h / win.display->h));
    win.left = (screen->w - win.display->w * win.scale) / 2;
    win.top = (screen->h - win.display->h * win.scale) / 2;
    SDL_FillRect(screen, nullptr, 0);
    window_redraw();
    return true;
}

// The game asks for full screen; a desktop gets a window first, F11 gives the full screen.
SDL_Surface *plat_set_video_mode(int width, int height, int, Uint32)
{
    if (!SDL_GetVideoSurface()) {
        const SDL_VideoInfo *info = SDL_GetVideoInfo();
        win.desktop_w = info ? info->current_w : 0;
        win.desktop_h = info ? info->current_h : 0;
    }
    if (win.display)
        SDL_FreeSurface(win.display);
    win.display = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
    win.screen = nullptr;
    if (!win.display)
        return nullptr;
    SDL_FillRect(win.display, nullptr, 0);
    SDL_WM_SetCaption("Talvor", "Talvor");
    if (!open_screen(false)) {
        SDL_FreeSurface(win.display);
        win.display = nullptr;
        return nullptr;
    }
    SDL_EnableUNICODE(1);
    stick_keys_release_all();
    return win.display;
}

void window_toggle_fullscreen()
{
    if (!win.display)
        return;
    bool was = win.fullscreen;
    if (!open_screen(!was))
        open_screen(was);
}

// One display row widened s times; a constant s lets the compiler unroll it.
template <int S>
static void widen_row(const Uint16 *in, Uint16 *out, int w, int s = S)
{
    for (int x = 0; x < w; x++)
        for (int k = 0; k < s; k++)
            *out++ = in[x];
}

static void scale_rows(const SDL_Surface *src, SDL_Surface *dst)
{
    const int s = win.scale;
    const int row_bytes = src->w * s * 2;
    for (int y = 0; y < src->h; y++) {
        const Uint16 *in = reinterpret_cast<const Uint16 *>(static_cast<const Uint8 *>(src->pixels) + y * src->pitch);
        Uint8 *first = static_cast<Uint8 *>(dst->pixels) + (win.top + y * s) * dst->pitch + win.left * 2;
        Uint16 *out = reinterpret_cast<Uint16 *>(first);
        if (s == WINDOW_SCALE)
            widen_row<WINDOW_SCALE>(in, out, src->w);
        else
            widen_row<0>(in, out, src->w, s);
        for (int r = 1; r < s; r++)
            std::memcpy(first + r * dst->pitch, first, row_bytes);
    }
}

void window_redraw()
{
    SDL_Surface *screen = win.screen;
    if (!screen || !win.display)
        return;
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) < 0)
        return;
    scale_rows(win.display, screen);
    if (SDL_MUSTLOCK(screen))
        SDL_UnlockSurface(screen);
    SDL_UpdateRect(screen, win.left, win.top, win.display->w * win.scale, win.display->h * win.scale);
}

int plat_show(SDL_Surface *display)
{
    if (!display || display != win.display || !win.screen)
        return -1;
    window_redraw();
    return 0;
}

bool window_to_display(int x, int y, int *display_x, int *display_y)
{
    if (!win.display || !win.screen)
        return false;
    int dx = x - win.left, dy = y - win.top;
    if (dx < 0 || dy < 0)
        return false;
    dx /= win.scale;
    dy /= win.scale;
    if (dx >= win.display->w || dy >= win.display->h)
        return false;
    *display_x = dx;
    *display_y = dy;
    return true;
}
