// One program built twice: on SDL 1.2 itself and on the browser build's own
// surfaces (web_surface.cpp). Each prints what it draws, so a test can see
// that both give the same bytes.
//   surface_probe picture FILE   the picture as loaded for a 16-bit display
//   surface_probe blits          every RGB565 value blitted over others:
//                                alpha, colour key, run-length encoding, clipping
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef WEB_PROBE
#include "websdl/web_system.h"

Uint8 *web_read_file(const char *path, size_t *size)
{
    FILE *f = std::fopen(path, "rb");
    if (!f)
        return nullptr;
    std::fseek(f, 0, SEEK_END);
    long n = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    Uint8 *bytes = static_cast<Uint8 *>(std::malloc(size_t(n) + 1));
    *size = std::fread(bytes, 1, size_t(n), f);
    std::fclose(f);
    return bytes;
}

void SDL_SetError(const char *, ...) {}
static bool open_display() { return true; }
static void close_display() {}
#else
static bool open_display()
{
    return SDL_Init(SDL_INIT_VIDEO) == 0 && SDL_SetVideoMode(320, 240, 16, 0) != nullptr;
}
static void close_display() { SDL_Quit(); }
#endif

static void print_surface(const SDL_Surface *s)
{
    std::printf("%d %d\n", s->w, s->h);
    for (int y = 0; y < s->h; y++) {
        const Uint16 *row = reinterpret_cast<const Uint16 *>(static_cast<const Uint8 *>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x++)
            std::printf("%04x", row[x]);
        std::printf("\n");
    }
}

static int picture(const char *path)
{
    SDL_Surface *loaded = IMG_Load(path);
    if (!loaded) {
        std::printf("none\n");
        return 0;
    }
    SDL_Surface *s = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    if (!s)
        return 1;
    std::printf("key %s %04x\n", (s->flags & SDL_SRCCOLORKEY) ? "yes" : "no",
                (s->flags & SDL_SRCCOLORKEY) ? unsigned(s->format->colorkey) : 0u);
    print_surface(s);
    SDL_FreeSurface(s);
    return 0;
}

static SDL_Surface *new_565(int w, int h)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
}

// Every RGB565 value once, as the source; the destination a scramble of them.
static void fill_all(SDL_Surface *s, Uint32 mult)
{
    for (int y = 0; y < s->h; y++) {
        Uint16 *row = reinterpret_cast<Uint16 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x++)
            row[x] = Uint16((Uint32(y * s->w + x) * mult) & 0xFFFF);
    }
}

struct BlitCase {
    int alpha;    // -1: no alpha
    bool keyed;
    bool rle;
    int x, y;     // where it lands
    SDL_Rect src; // w 0: the whole source
};

static const BlitCase BLIT_CASES[] = {
    {-1, false, false, 0, 0, {0, 0, 0, 0}},   {-1, true, false, 0, 0, {0, 0, 0, 0}},
    {-1, true, true, 0, 0, {0, 0, 0, 0}},     {0, false, false, 0, 0, {0, 0, 0, 0}},
    {1, false, false, 0, 0, {0, 0, 0, 0}},    {8, false, false, 0, 0, {0, 0, 0, 0}},
    {100, false, false, 0, 0, {0, 0, 0, 0}},  {127, false, false, 0, 0, {0, 0, 0, 0}},
    {128, false, false, 0, 0, {0, 0, 0, 0}},  {129, false, false, 0, 0, {0, 0, 0, 0}},
    {200, false, false, 0, 0, {0, 0, 0, 0}},  {254, false, false, 0, 0, {0, 0, 0, 0}},
    {255, false, false, 0, 0, {0, 0, 0, 0}},  {200, true, true, 0, 0, {0, 0, 0, 0}},
    {128, true, true, 0, 0, {0, 0, 0, 0}},    {77, true, true, -30, 17, {0, 0, 0, 0}},
    {200, true, true, 40, -9, {5, 3, 100, 50}}, {-1, false, false, -70, -70, {-10, 20, 120, 300}},
    {-1, true, true, 200, 230, {250, 250, 40, 40}},
};

static int blits()
{
    SDL_Surface *src = new_565(256, 256), *dst = new_565(256, 256);
    for (const BlitCase &c : BLIT_CASES) {
        fill_all(src, 1);
        fill_all(dst, 40503);
        SDL_SetColorKey(src, c.keyed ? (SDL_SRCCOLORKEY | (c.rle ? SDL_RLEACCEL : 0)) : 0, 0x1234);
        SDL_SetAlpha(src, c.alpha >= 0 ? (SDL_SRCALPHA | (c.rle ? SDL_RLEACCEL : 0)) : 0, Uint8(c.alpha < 0 ? 255 : c.alpha));
        SDL_Rect at = {Sint16(c.x), Sint16(c.y), 0, 0};
        SDL_Rect from = c.src;
        SDL_BlitSurface(src, c.src.w ? &from : nullptr, dst, &at);
        std::printf("case alpha %d key %d rle %d: drawn %d %d %d %d\n", c.alpha, c.keyed, c.rle, at.x, at.y, at.w, at.h);
        print_surface(dst);
        // what SDL undoes before the next case: key and alpha off again
        SDL_SetAlpha(src, 0, 255);
        SDL_SetColorKey(src, 0, 0);
    }
    SDL_Rect fill = {-5, 250, 20, 20};
    SDL_FillRect(dst, &fill, 0xABCD);
    std::printf("fill drawn %d %d %d %d\n", fill.x, fill.y, fill.w, fill.h);
    print_surface(dst);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    return 0;
}

int main(int argc, char **argv)
{
    if (!open_display())
        return 2;
    int status = 2;
    if (argc == 3 && std::strcmp(argv[1], "picture") == 0)
        status = picture(argv[2]);
    else if (argc == 2 && std::strcmp(argv[1], "blits") == 0)
        status = blits();
    close_display();
    return status;
}
