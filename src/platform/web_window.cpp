// The browser build's display: the game draws into a 320x240 RGB565 surface
// in its own memory; each flip shows it on the page's canvas with one
// putImageData. The page scales the canvas by whole numbers, without
// smoothing, and hands mouse and finger positions over in display pixels.
#include "platform/desktop_window.h"

#include "platform/platform.h"
#include "platform/platform_build.h"
#include "platform/stick_keys.h"
#include "platform/web_sdl.h"

#include <emscripten.h>

static DesktopWindow win;
static Uint8 rgba[320 * 240 * 4];

int plat_check_display() { return 1; } // the page's canvas, always there

const DesktopWindow &desktop_window() { return win; }
SDL_Surface *plat_display() { return win.display; }

int window_scale_for(int desktop_w, int desktop_h, int w, int h)
{
    if (desktop_w < w || desktop_h < h)
        return 1;
    return desktop_w / w < desktop_h / h ? desktop_w / w : desktop_h / h;
}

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

EM_JS(void, web_put_image, (const Uint8 *rgba, int w, int h, const Uint8 *rgb565), {
    if (Module.talvorShow)
        Module.talvorShow(HEAPU8.subarray(rgba, rgba + w * h * 4), w, h, HEAPU8.subarray(rgb565, rgb565 + w * h * 2));
});

// Each 5- or 6-bit value widened with its own top bits, as a screen shows RGB565.
void web_show_display(const SDL_Surface *display)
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
    web_put_image(rgba, display->w, display->h, static_cast<const Uint8 *>(display->pixels));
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

// The browser takes its own screenshots; F12 keeps no file here.
int plat_save_screenshot() { return 0; }

// The page calls this when it is hidden or left: a running game is saved.
extern "C" EMSCRIPTEN_KEEPALIVE void web_page_leaving() { plat_run_save_hook(); }

EM_JS(Uint32, web_crypto_word, (), {
    var word = new Uint32Array(1);
    crypto.getRandomValues(word);
    return word[0];
});

Uint32 plat_system_entropy() { return web_crypto_word(); }
