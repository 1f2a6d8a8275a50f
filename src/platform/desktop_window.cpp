#include "platform/desktop_window.h"
#include "platform/desktop_window_internal.h"

#include "platform/desktop_x11.h"

#include "platform/platform.h"
#include "platform/platform_build.h"
#include "platform/stick_keys.h"

#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <cstdlib>
#include <cstring>

constexpr int WINDOW_SCALE = 3;

static DesktopWindow win;

// Without a window system SDL would fall back to drawing the game as text
// in the terminal; a window is what the desktop build stands in with, so
// only the X11 driver is tried unless the player names one.
int plat_check_display()
{
    // The game takes typed characters 32-126 only, which no compose sequence
    // is needed for; without a table of them the X input method SDL opens
    // skips reading the locale's (about 0.5 MB and 12 ms at start-up).
    static char no_compose[] = "XCOMPOSEFILE=/dev/null";
    if (!std::getenv("XCOMPOSEFILE"))
        putenv(no_compose);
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

typedef void (*AlsaErrorHandler)(const char *, int, const char *, int, const char *, ...);

static void alsa_message_dropped(const char *, int, const char *, int, const char *, ...) {}

// SDL looks for a sound device through ALSA, which on a machine without a
// sound card prints a screenful of its own; the game says in one line that
// it plays silent instead (snd_init). ALSA comes with SDL, when it does.
static void quiet_alsa()
{
    void *set = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler");
    if (set)
        reinterpret_cast<int (*)(AlsaErrorHandler)>(set)(alsa_message_dropped);
}

int plat_init(Uint32 flags)
{
    if (flags & SDL_INIT_AUDIO)
        quiet_alsa();
    int done = SDL_Init(flags & ~Uint32(SDL_INIT_TIMER));
    if (done == 0)
        window_watch_x_connection();
    return done;
}

// The window takes the desktop's own pixel size when the display's pixels
// can be widened straight into it (true colour of at most 8 bits a channel,
// 2 or 4 bytes a pixel), so that SDL converts nothing behind it; on any
// other desktop it asks for 16 bits and SDL converts. The pictures never take the window's format: they
// are converted to the display's (plat_display_format).
static int screen_bpp(const SDL_VideoInfo *info)
{
    const SDL_PixelFormat *f = info ? info->vfmt : nullptr;
    bool channels = f && f->Rloss <= 8 && f->Gloss <= 8 && f->Bloss <= 8; // none wider than 8 bits
    if (channels && !f->palette && (f->BitsPerPixel == 16 || f->BitsPerPixel == 32))
        return f->BitsPerPixel;
    return 16;
}

static bool open_screen(bool fullscreen)
{
    int w, h;
    Uint32 flags = SDL_SWSURFACE | SDL_ASYNCBLIT;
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
    x11_frame_wait_read();
    SDL_Surface *screen = SDL_SetVideoMode(w, h, win.screen_bpp, flags);
    if (!screen)
        return false;
    x11_frames_watch(screen);
    win.screen = screen;
    win.fullscreen = fullscreen;
    win.scale = std::max(1, std::min(screen->w / win.display->w, screen->h / win.display->h));
    win.left = (screen->w - win.display->w * win.scale) / 2;
    win.top = (screen->h - win.display->h * win.scale) / 2;
    bool borders = win.display->w * win.scale < screen->w || win.display->h * win.scale < screen->h;
    if (borders)
        SDL_FillRect(screen, nullptr, 0); // black borders; the picture covers the rest
    window_redraw();
    return true;
}

static void forget_display()
{
    SDL_FreeSurface(win.display); // null is let pass
    SDL_FreeSurface(win.shown);
    win.display = win.shown = nullptr;
}

// The game asks for full screen; a desktop gets a window first, F11 gives the full screen.
SDL_Surface *plat_set_video_mode(int width, int height, int, Uint32)
{
    if (!SDL_GetVideoSurface()) {
        const SDL_VideoInfo *info = SDL_GetVideoInfo();
        win.desktop_w = info ? info->current_w : 0;
        win.desktop_h = info ? info->current_h : 0;
        win.screen_bpp = screen_bpp(info);
        x11_frames_forget();
    }
    forget_display();
    win.display = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
    win.shown = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
    win.screen = nullptr;
    if (!win.display || !win.shown) {
        forget_display();
        return nullptr;
    }
    SDL_FillRect(win.display, nullptr, 0);
    SDL_WM_SetCaption("Talvor", "Talvor");
    if (!open_screen(false)) {
        forget_display();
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

// How a display pixel (RGB565) becomes a screen pixel: as it is, into the
// usual 32-bit layout (red, green, blue from bit 16 down), or by the
// screen's own format. Each channel's bits go to the top of its field, as
// SDL's own conversion puts them.
enum ScreenLayout { SCREEN_RGB565, SCREEN_XRGB8888, SCREEN_OTHER };

template <typename Pixel, ScreenLayout L>
static inline Pixel screen_pixel(Uint16 p, const SDL_PixelFormat *f)
{
    if (L == SCREEN_RGB565)
        return Pixel(p);
    if (L == SCREEN_XRGB8888)
        return Pixel(Uint32(p & 0xF800) << 8 | Uint32(p & 0x07E0) << 5 | Uint32(p & 0x001F) << 3);
    Uint32 r = Uint32(p >> 11) << 3, g = Uint32((p >> 5) & 0x3F) << 2, b = Uint32(p & 0x1F) << 3;
    return Pixel((r >> f->Rloss) << f->Rshift | (g >> f->Gloss) << f->Gshift | (b >> f->Bloss) << f->Bshift);
}

static bool is_rgb565(const SDL_PixelFormat *f)
{
    return f->BytesPerPixel == 2 && f->Rmask == 0xF800 && f->Gmask == 0x07E0 && f->Bmask == 0x001F;
}

static bool is_xrgb8888(const SDL_PixelFormat *f)
{
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
}

// One display row widened s times into the screen's format; a constant s
// lets the compiler unroll it.
template <typename Pixel, ScreenLayout L, int S>
static void widen_row(const Uint16 *in, Pixel *out, int w, const SDL_PixelFormat *f, int s = S)
{
    for (int x = 0; x < w; x++) {
        Pixel v = screen_pixel<Pixel, L>(in[x], f);
        for (int k = 0; k < s; k++)
            *out++ = v;
    }
}

// Widens the display rows that differ from what the screen shows (all of
// them when asked); gives the first and one past the last row widened. What
// the screen shows is kept as a copy of the display: comparing with the
// window itself read four times the bytes, scattered over 2.6 MB.
struct RowSpan {
    int from, to;
};

template <typename Pixel, ScreenLayout L>
static RowSpan scale_rows(const SDL_Surface *src, SDL_Surface *shown, SDL_Surface *dst, bool all)
{
    const int s = win.scale;
    const int row_bytes = src->w * s * int(sizeof(Pixel));
    const size_t display_row_bytes = size_t(src->w) * 2;
    RowSpan span = {src->h, 0};
    for (int y = 0; y < src->h; y++) {
        const Uint8 *in_bytes = static_cast<const Uint8 *>(src->pixels) + y * src->pitch;
        Uint8 *seen = static_cast<Uint8 *>(shown->pixels) + y * shown->pitch;
        if (!all && std::memcmp(in_bytes, seen, display_row_bytes) == 0)
            continue;
        std::memcpy(seen, in_bytes, display_row_bytes);
        const Uint16 *in = reinterpret_cast<const Uint16 *>(in_bytes);
        Uint8 *first = static_cast<Uint8 *>(dst->pixels) + (win.top + y * s) * dst->pitch + win.left * int(sizeof(Pixel));
        Pixel *out = reinterpret_cast<Pixel *>(first);
        if (s == WINDOW_SCALE)
            widen_row<Pixel, L, WINDOW_SCALE>(in, out, src->w, dst->format);
        else
            widen_row<Pixel, L, 0>(in, out, src->w, dst->format, s);
        for (int r = 1; r < s; r++)
            std::memcpy(first + r * dst->pitch, first, row_bytes);
        span.from = std::min(span.from, y);
        span.to = y + 1;
    }
    return span;
}

static RowSpan scale_into(const SDL_Surface *src, SDL_Surface *shown, SDL_Surface *dst, bool all)
{
    if (is_xrgb8888(dst->format))
        return scale_rows<Uint32, SCREEN_XRGB8888>(src, shown, dst, all);
    if (dst->format->BytesPerPixel == 4)
        return scale_rows<Uint32, SCREEN_OTHER>(src, shown, dst, all);
    if (is_rgb565(dst->format))
        return scale_rows<Uint16, SCREEN_RGB565>(src, shown, dst, all);
    return scale_rows<Uint16, SCREEN_OTHER>(src, shown, dst, all);
}

// Where SDL hands frames over without waiting, the screen is not locked
// (the lock would wait for the server); the wait for the last frame to have
// been read stands in for it. Only the rows that changed are widened and
// handed over, but every frame hands over something (one screen row when
// nothing changed), so that whatever watches the window sees each frame.
static void show_rows(bool all)
{
    SDL_Surface *screen = win.screen;
    if (!screen || !win.display || !win.shown)
        return;
    bool watched = x11_frames_watched();
    bool lock = SDL_MUSTLOCK(screen) && !watched;
    if (watched)
        x11_frame_wait_read();
    if (lock && SDL_LockSurface(screen) < 0)
        return;
    RowSpan span = scale_into(win.display, win.shown, screen, all);
    if (lock)
        SDL_UnlockSurface(screen);
    const int s = win.scale;
    if (span.from >= span.to)
        span = {0, 0};
    int rows = span.to > span.from ? (span.to - span.from) * s : 1;
    SDL_UpdateRect(screen, win.left, win.top + span.from * s, win.display->w * s, rows);
    x11_frame_handed();
}

void window_redraw() { show_rows(true); }

int plat_show(SDL_Surface *display)
{
    if (!display || display != win.display || !win.screen)
        return -1;
    show_rows(false);
    return 0;
}

SDL_Surface *plat_display_format(SDL_Surface *picture)
{
    if (!win.display)
        return SDL_DisplayFormat(picture);
    Uint32 kept = picture->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCELOK);
    return SDL_ConvertSurface(picture, win.display->format, SDL_SWSURFACE | kept);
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
