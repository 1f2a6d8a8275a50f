// The browser build's display: the game draws into a 320x240 RGB565 surface
// in its own memory; each flip shows it on the page's canvas with one
// putImageData. The page scales the canvas by whole numbers, without
// smoothing, and hands mouse and finger positions over in display pixels.
#include "platform/desktop_window.h"

#include "platform/platform.h"
#include "platform/platform_build.h"
#include "platform/stick_keys.h"
#include "websdl/web_system.h"

#include <emscripten.h>

#include <cstring>

static DesktopWindow win;
static Uint8 rgba[320 * 240 * 4];

int plat_check_display() { return 1; } // the page's canvas, always there

SDL_Surface *plat_display() { return win.display; }

SDL_Surface *plat_set_video_mode(int width, int height, int, Uint32)
{
    if (width * height * 4 > int(sizeof rgba))
        return nullptr;
    if (win.display)
        SDL_FreeSurface(win.display);
    win.display = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (!win.display)
        return nullptr;
    SDL_FillRect(win.display, nullptr, 0);
    win.scale = 1;
    stick_keys_release_all();
    return win.display;
}

EM_JS(void, web_put_image, (const Uint8 *rgba, int w, int h), {
    if (Module.talvorShow)
        Module.talvorShow(HEAPU8.subarray(rgba, rgba + w * h * 4), w, h);
});

// Each 5- or 6-bit value widened with its own top bits, as a screen shows RGB565.
static void web_show_display(const SDL_Surface *display)
{
    for (int y = 0; y < display->h; y++) {
        const Uint16 *in = reinterpret_cast<const Uint16 *>(static_cast<const Uint8 *>(display->pixels) + y * display->pitch);
        Uint8 *out = rgba + y * display->w * 4;
        for (int x = 0; x < display->w; x++) {
            Uint16 p = in[x];
            Uint8 r = Uint8(p >> 11), g = Uint8((p >> 5) & 63), b = Uint8(p & 31);
            out[4 * x] = Uint8(r << 3 | r >> 2);
            out[4 * x + 1] = Uint8(g << 2 | g >> 4);
            out[4 * x + 2] = Uint8(b << 3 | b >> 2);
            out[4 * x + 3] = 255;
        }
    }
    web_put_image(rgba, display->w, display->h);
}

void window_redraw()
{
    if (win.display)
        web_show_display(win.display);
}

int plat_show(SDL_Surface *display)
{
    if (!display || display != win.display)
        return -1;
    window_redraw();
    return 0;
}

SDL_Surface *plat_display_format(SDL_Surface *picture) { return SDL_DisplayFormat(picture); }

EM_JS(void, web_fullscreen, (), { if (Module.talvorToggleFullscreen) Module.talvorToggleFullscreen(); });

void window_toggle_fullscreen()
{
    win.fullscreen = !win.fullscreen;
    web_fullscreen();
}

// The page already gives display pixels; anything outside the picture is no touch.
bool window_to_display(int x, int y, int *display_x, int *display_y)
{
    if (!win.display || x < 0 || y < 0 || x >= win.display->w || y >= win.display->h)
        return false;
    *display_x = x;
    *display_y = y;
    return true;
}

void plat_wait_until(Uint32 deadline) { web_wait_until_tick(deadline); }

int plat_init(Uint32 flags) { return SDL_Init(flags); }

// A screenshot as the desktop's SDL_SaveBMP writes one of the RGB565 display:
// 24-bit rows, bottom row first, each channel's bits at the top of its byte.
constexpr int BMP_HEADER = 54;
static Uint8 bmp[BMP_HEADER + 320 * 240 * 3];

static void put_le(Uint8 *at, Uint32 value, int bytes)
{
    for (int i = 0; i < bytes; i++)
        at[i] = Uint8(value >> (8 * i));
}

static int display_bmp(const SDL_Surface *display)
{
    int w = display->w, h = display->h, row = (w * 3 + 3) & ~3;
    int size = BMP_HEADER + row * h;
    if (size > int(sizeof bmp))
        return 0;
    std::memset(bmp, 0, BMP_HEADER);
    bmp[0] = 'B';
    bmp[1] = 'M';
    put_le(bmp + 2, Uint32(size), 4);
    put_le(bmp + 10, BMP_HEADER, 4);
    put_le(bmp + 14, 40, 4);
    put_le(bmp + 18, Uint32(w), 4);
    put_le(bmp + 22, Uint32(h), 4);
    put_le(bmp + 26, 1, 2);
    put_le(bmp + 28, 24, 2);
    put_le(bmp + 34, Uint32(row * h), 4);
    for (int y = 0; y < h; y++) {
        const Uint16 *in = reinterpret_cast<const Uint16 *>(static_cast<const Uint8 *>(display->pixels) + y * display->pitch);
        Uint8 *out = bmp + BMP_HEADER + (h - 1 - y) * row;
        std::memset(out, 0, size_t(row));
        for (int x = 0; x < w; x++) {
            Uint16 p = in[x];
            out[3 * x] = Uint8((p & 31) << 3);
            out[3 * x + 1] = Uint8(((p >> 5) & 63) << 2);
            out[3 * x + 2] = Uint8((p >> 11) << 3);
        }
    }
    return size;
}

// The page downloads it as the next "talvor_shot_NNNN.bmp" of this browser; its number, 0 when none.
EM_JS(int, web_download_shot, (const Uint8 *bytes, int size), {
    return Module.talvorDownloadShot ? Module.talvorDownloadShot(HEAPU8.slice(bytes, bytes + size)) : 0;
});

int plat_save_screenshot()
{
    int size = win.display ? display_bmp(win.display) : 0;
    return size ? web_download_shot(bmp, size) : 0;
}

// The page calls this when it is hidden or left: what a closed window keeps is stored.
extern "C" EMSCRIPTEN_KEEPALIVE void web_page_leaving() { plat_run_save_hook(); }

// The page's on-screen buttons ask whether a two-player game is on screen.
extern "C" EMSCRIPTEN_KEEPALIVE int web_two_player() { return plat_two_player() ? 1 : 0; }

EM_JS(Uint32, web_crypto_word, (), {
    var word = new Uint32Array(1);
    crypto.getRandomValues(word);
    return word[0];
});

Uint32 plat_system_entropy() { return web_crypto_word(); }
