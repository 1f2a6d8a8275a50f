#include "gfx/pictures.h"
#include "gfx/pictures_internal.h"

#include "gfx/backdrop_internal.h"
#include "gfx/gfx.h"
#include "gfx/gfx_internal.h"
#include "gfx/text_internal.h"
#include "platform/platform.h"

#include <SDL_image.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int gfx_init()
{
    static char centred[] = "SDL_VIDEO_CENTERED=1";
    putenv(centred);
    if (plat_init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0)
        return 0;
    gfx.canvas = nullptr;
    gfx.display = plat_set_video_mode(GFX_DISPLAY_W, GFX_DISPLAY_H, 16, SDL_FULLSCREEN | SDL_ANYFORMAT);
    if (!gfx.display)
        return 0;
    const SDL_PixelFormat *f = gfx.display->format;
    gfx.canvas = SDL_CreateRGBSurface(SDL_SWSURFACE, GFX_CANVAS_W, GFX_CANVAS_H, f->BitsPerPixel,
                                      f->Rmask, f->Gmask, f->Bmask, 0);
    if (!gfx.canvas)
        return 0; // nothing could be drawn
    SDL_ShowCursor(SDL_DISABLE);
    if (gfx_load_images() != 1)
        return 0;
    return 1;
}

// A sprite's transparent runs are skipped, its opaque ones copied whole,
// instead of every pixel compared with the key at each blit; the pictures
// stay the same. SDL keeps the encoding beside the pixels, so only the small
// pictures drawn many times a frame get one (sprites and the font, not the
// milestone map, the window or the keyboard). SDL encodes at a picture's
// first blit onto the canvas, allocating: that blit happens here, before the
// first screen paints over it.
constexpr int GFX_RLE_MAX_PIXELS = 224 * 224;

static void run_length_encode(SDL_Surface *picture)
{
    SDL_SetColorKey(picture, SDL_SRCCOLORKEY | SDL_RLEACCEL, picture->format->colorkey);
    encode_by_a_first_blit(picture);
}

// Which byte of a 24-bit pixel holds the channel at this shift.
static int byte_of(Uint8 shift)
{
    int b = shift / 8;
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? b : 2 - b;
}

static bool is_rgb565(const SDL_PixelFormat *f)
{
    return f->BytesPerPixel == 2 && f->Rmask == 0xF800 && f->Gmask == 0x07E0 && f->Bmask == 0x001F;
}

static bool aligned(const void *p) { return reinterpret_cast<uintptr_t>(p) % 4 == 0; }

// Red, green and blue bytes in memory order, four pixels from three words
// into two: a byte at a time took twice the instructions on the handheld.
// Returns how many pixels of the row it converted.
static int convert_fours(const Uint8 *in, Uint16 *row, int w)
{
    const Uint32 *from = reinterpret_cast<const Uint32 *>(in);
    Uint32 *to = reinterpret_cast<Uint32 *>(row);
    int fours = w / 4;
    for (int i = 0; i < fours; i++, from += 3, to += 2) {
        Uint32 w0 = from[0], w1 = from[1], w2 = from[2]; // R0 G0 B0 R1, G1 B1 R2 G2, B2 R3 G3 B3
        Uint32 p0 = ((w0 << 8) & 0xF800) | ((w0 >> 5) & 0x07E0) | ((w0 >> 19) & 0x1F);
        Uint32 p1 = ((w0 >> 16) & 0xF800) | ((w1 << 3) & 0x07E0) | ((w1 >> 11) & 0x1F);
        Uint32 p2 = ((w1 >> 8) & 0xF800) | ((w1 >> 21) & 0x07E0) | ((w2 >> 3) & 0x1F);
        Uint32 p3 = (w2 & 0xF800) | ((w2 >> 13) & 0x07E0) | (w2 >> 27);
        to[0] = p0 | p1 << 16;
        to[1] = p2 | p3 << 16;
    }
    return 4 * fours;
}

// SDL converts a 24-bit picture through its most general blitter, a pixel at
// a time: on the handheld that was most of the start-up. An opaque one is
// converted here instead, to the same surface SDL_DisplayFormat makes (the
// display's format and memory, each channel cut to its top bits), byte for
// byte; anything else goes to SDL_DisplayFormat (for the display, plat_display_format).
SDL_Surface *gfx_display_format(SDL_Surface *loaded)
{
    const SDL_Surface *screen = gfx.display; // the game's display, in the format SDL_DisplayFormat gives
    const SDL_PixelFormat *f = loaded->format;
    bool plain = f->BytesPerPixel == 3 && f->Rshift % 8 == 0 && f->Gshift % 8 == 0 && f->Bshift % 8 == 0 &&
                 f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 &&
                 !(loaded->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL));
    if (!screen || !plain || !is_rgb565(screen->format))
        return plat_display_format(loaded);
    SDL_Surface *out = SDL_CreateRGBSurface(screen->flags & SDL_HWSURFACE, loaded->w, loaded->h, 16, 0xF800,
                                            0x07E0, 0x001F, 0);
    if (!out)
        return nullptr;
    if ((SDL_MUSTLOCK(out) && SDL_LockSurface(out) < 0) || (SDL_MUSTLOCK(loaded) && SDL_LockSurface(loaded) < 0)) {
        SDL_FreeSurface(out);
        return plat_display_format(loaded);
    }
    const int r = byte_of(f->Rshift), g = byte_of(f->Gshift), b = byte_of(f->Bshift);
    const bool by_words = SDL_BYTEORDER == SDL_LIL_ENDIAN && r == 0 && g == 1 && b == 2 && aligned(loaded->pixels) &&
                          aligned(out->pixels) && loaded->pitch % 4 == 0 && out->pitch % 4 == 0;
    for (int y = 0; y < loaded->h; y++) {
        const Uint8 *in = static_cast<const Uint8 *>(loaded->pixels) + y * loaded->pitch;
        Uint16 *row = reinterpret_cast<Uint16 *>(static_cast<Uint8 *>(out->pixels) + y * out->pitch);
        int x = by_words ? convert_fours(in, row, loaded->w) : 0;
        for (in += 3 * x; x < loaded->w; x++, in += 3)
            row[x] = Uint16((in[r] >> 3) << 11 | (in[g] >> 2) << 5 | in[b] >> 3);
    }
    if (SDL_MUSTLOCK(loaded))
        SDL_UnlockSurface(loaded);
    if (SDL_MUSTLOCK(out))
        SDL_UnlockSurface(out);
    return out;
}

static int load_picture(const char *path, SDL_Surface **out, bool backdrop)
{
    SDL_Surface *loaded = IMG_Load(path);
    if (!loaded) {
        *out = nullptr;
        return 0;
    }
    SDL_Surface *kept = backdrop ? backdrop_rows_of(loaded) : loaded; // null when no copy could be made
    *out = kept ? gfx_display_format(kept) : nullptr;
    if (kept && kept != loaded) {
        SDL_FreeSurface(kept);
        if (*out)
            backdrop_remember(*out);
    }
    SDL_FreeSurface(loaded);
    if (*out && ((*out)->flags & SDL_SRCCOLORKEY) && (*out)->w * (*out)->h <= GFX_RLE_MAX_PIXELS)
        run_length_encode(*out);
    return *out ? 1 : 0; // a picture that cannot be converted counts as missing
}

int gfx_load_image(const char *path, SDL_Surface **out) { return load_picture(path, out, false); }
int gfx_load_backdrop(const char *path, SDL_Surface **out) { return load_picture(path, out, true); }

struct PictureFile {
    const char *path;
    SDL_Surface **field;
    bool backdrop; // covers the canvas from (0, 0): drawn by gfx_draw_backdrop
};

// In load order.
static const PictureFile PICTURE_FILES[GFX_PICTURE_COUNT] = {
    {"data/graphics/background0.png", &gfx.background[0], true},
    {"data/graphics/background1.png", &gfx.background[1], true},
    {"data/graphics/background2.png", &gfx.background[2], true},
    {"data/graphics/window.png", &gfx.window, false},
    {"data/graphics/splash.png", &gfx.splash, true},
    {"data/graphics/logo.png", &gfx.logo, true},
    {"data/graphics/help.png", &gfx.help, true},
    {"data/graphics/font.png", &gfx.font, false},
    {"data/graphics/roadmap.png", &gfx.roadmap, false},
    {"data/graphics/element0.png", &gfx.element[0], false},
    {"data/graphics/element1.png", &gfx.element[1], false},
    {"data/graphics/element2.png", &gfx.element[2], false},
    {"data/graphics/element3.png", &gfx.element[3], false},
    {"data/graphics/elementB.png", &gfx.elementB, false},
    {"data/graphics/movecount.png", &gfx.movecount, false},
    {"data/graphics/keyboard.png", &gfx.keyboard, false},
    {"data/graphics/cursor0.png", &gfx.cursor[0], false},
    {"data/graphics/cursor1.png", &gfx.cursor[1], false},
    {"data/graphics/marker0.png", &gfx.marker[0], false},
    {"data/graphics/marker1.png", &gfx.marker[1], false},
    {"data/graphics/particle0.png", &gfx.particle[0], false},
    {"data/graphics/particle1.png", &gfx.particle[1], false},
    {"data/graphics/particle2.png", &gfx.particle[2], false},
};

int gfx_load_images()
{
    int loaded = 0;
    backdrop_forget_all();
    for (const PictureFile &p : PICTURE_FILES)
        loaded += load_picture(p.path, p.field, p.backdrop);
    if (gfx.window) {
        SDL_SetAlpha(gfx.window, SDL_SRCALPHA | SDL_RLEACCEL, 200);
        // SDL encodes an RLE picture, allocating, at its first blit: do it now,
        // not in the first message window of a game
        encode_by_a_first_blit(gfx.window);
    }
    text_split_font();
    help_load("data/text/help.txt");
    return loaded == GFX_PICTURE_COUNT ? 1 : 0;
}

static int count_lines(const char *path)
{
    FILE *f = plat_open_file(path, "rt");
    if (!f)
        return -1;
    char buffer[HELP_LINE_SIZE];
    int count = 0;
    while (std::fgets(buffer, HELP_LINE_SIZE, f))
        count++;
    std::fclose(f);
    return count;
}

int help_load(const char *path)
{
    help_text.line_count = 0;
    int counted = count_lines(path);
    if (counted < 0)
        return 0;
    int slots = counted + 1;
    std::free(help_text.lines); // only ever set by an earlier load
    help_text.lines = static_cast<char *>(std::malloc(size_t(slots) * HELP_LINE_SIZE));
    if (!help_text.lines)
        return 0;
    FILE *f = plat_open_file(path, "rt");
    if (!f)
        return 0;
    // A file that grew since it was counted is cut at the slots there are,
    // a longer one at the lines a 16-bit count holds.
    int filled = 0;
    while (filled < slots && filled < INT16_MAX &&
           std::fgets(help_text.lines + filled * HELP_LINE_SIZE, HELP_LINE_SIZE, f))
        filled++;
    help_text.line_count = int16_t(filled);
    std::fclose(f);
    return 1;
}
