// Pictures converted to the display's format: the game's own conversion of
// opaque 24-bit pictures gives what SDL_DisplayFormat gives, byte for byte;
// the backgrounds kept as the display's rows show as the whole pictures.
#include "gfx/backdrop.h"
#include "gfx/backdrop_internal.h"
#include "gfx/gfx.h"
#include "gfx/gfx_internal.h"
#include "gfx/pictures_internal.h"
#include "gfx/present.h"
#include "gfx/present_internal.h"
#include "test_picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Checks the game's picture conversion and its cut-down backgrounds, with SDL's own results as the
// reference. The base fixture opens a 320 by 240, 16-bit display on the dummy driver, since
// SDL_DisplayFormat converts to the format of the open display. The derived fixture adds an 800 by
// 600 canvas, draws a background whole and then from its kept rows, and compares what
// present_frame makes of the two canvases. gfx.display and gfx.canvas are globals shared with the
// drawing code, so set-up fills them before a conversion or a draw and tear-down clears them.
class Convert : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        gfx.display = SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE);
        ASSERT_NE(gfx.display, nullptr);
    }
    void TearDown() override
    {
        // SDL owns the display surface and SDL_Quit releases it, so the pointer is only cleared
        // here, not freed.
        gfx.display = nullptr;
        SDL_Quit();
    }

    // Leaves the picture to the caller and frees both results. A failed ASSERT returns from this
    // helper only; the calling test goes on with its next picture.
    static void expect_same_conversion(SDL_Surface *picture, const std::string &what)
    {
        SDL_Surface *ours = gfx_display_format(picture);
        SDL_Surface *sdls = SDL_DisplayFormat(picture);
        ASSERT_NE(ours, nullptr) << what;
        ASSERT_NE(sdls, nullptr) << what;
        EXPECT_EQ(ours->w, sdls->w) << what;
        EXPECT_EQ(ours->h, sdls->h) << what;
        EXPECT_EQ(ours->flags, sdls->flags) << what;
        EXPECT_EQ(ours->format->BitsPerPixel, sdls->format->BitsPerPixel) << what;
        EXPECT_EQ(ours->format->Rmask, sdls->format->Rmask) << what;
        EXPECT_EQ(ours->format->Gmask, sdls->format->Gmask) << what;
        EXPECT_EQ(ours->format->Bmask, sdls->format->Bmask) << what;
        EXPECT_EQ(ours->format->Amask, sdls->format->Amask) << what;
        EXPECT_EQ(ours->format->colorkey, sdls->format->colorkey) << what;
        int differing_rows = 0;
        // Compares row by row because the two pitches may differ, and only w * 2 bytes, because
        // the padding holds no pixels: 259 pixels fill 518 bytes of a row that SDL rounds up to
        // 520. Counting the rows gives one failure per picture instead of hundreds.
        for (int y = 0; y < ours->h && y < sdls->h; y++)
            differing_rows += std::memcmp(static_cast<Uint8 *>(ours->pixels) + y * ours->pitch,
                                          static_cast<Uint8 *>(sdls->pixels) + y * sdls->pitch, size_t(ours->w) * 2) != 0;
        EXPECT_EQ(differing_rows, 0) << what;
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
};

// Every value of every channel, in both byte orders a 24-bit surface can have,
// in rows of whole groups of four pixels and in rows with some left over.
TEST_F(Convert, EveryChannelValueAsSdlConvertsIt)
{
    const Uint32 orders[2][3] = {{0x0000FF, 0x00FF00, 0xFF0000}, {0xFF0000, 0x00FF00, 0x0000FF}};
    // 256 columns make 64 groups of four and let the first byte take every value; 259 columns
    // leave three pixels over.
    for (int width : {256, 259}) {
        for (const auto &m : orders) {
            SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, width, 7, 24, m[0], m[1], m[2], 0);
            ASSERT_NE(s, nullptr);
            for (int y = 0; y < s->h; y++)
                for (int x = 0; x < s->w; x++) {
                    Uint8 *p = static_cast<Uint8 *>(s->pixels) + y * s->pitch + 3 * x;
                    p[0] = Uint8(x);
                    // The cast wraps at 256. As 7 is odd, 256 neighbouring columns still give 256
                    // different values, and the y term shifts them from row to row.
                    p[1] = Uint8(x * 7 + y * 31);
                    p[2] = Uint8(255 - x + y);
                }
            std::string what = "masks " + std::to_string(m[0]) + ", width " + std::to_string(width);
            expect_same_conversion(s, what);
            // Set after the plain comparison, because the key stays on the surface. The second
            // pass then also covers the flag and the converted key.
            SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 1, 7, 255));
            expect_same_conversion(s, what + ", with a colour key");
            SDL_FreeSurface(s);
        }
    }
}

TEST_F(Convert, EveryPictureOfTheGameAsSdlConvertsIt)
{
    for (const char *name : {"background0", "background1", "background2", "window", "splash", "logo", "help", "font",
                             "roadmap", "element0", "elementB", "movecount", "keyboard", "cursor0", "marker0",
                             "particle0"}) {
        std::string path = std::string(TALVOR_DATA) + "/graphics/" + name + ".png";
        SDL_Surface *loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << path;
        expect_same_conversion(loaded, name);
        SDL_FreeSurface(loaded);
    }
}

// A screen's background is kept as the rows the display shows: drawn, it
// gives the display the whole picture gives, opaque or fading like the logo,
// and leaves the canvas rows the display never shows as they were.
class Backdrop : public Convert {
protected:
    static constexpr Uint16 LEFT_OVER = 0x1234;
    std::vector<Uint16> shown_whole, shown_rows;

    void SetUp() override
    {
        // The base brings SDL and the display up first; the canvas masks are the usual 5-6-5
        // layout, so a pixel can be written and read as a plain 16-bit number.
        Convert::SetUp();
        gfx.canvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 600, 16, 0xF800, 0x07E0, 0x001F, 0);
        ASSERT_NE(gfx.canvas, nullptr);
    }
    void TearDown() override
    {
        SDL_FreeSurface(gfx.canvas);
        gfx.canvas = nullptr;
        // The tests never undo backdrop_remember themselves, so remembered surfaces they have
        // already freed are dropped here, before the next test.
        backdrop_forget_all();
        Convert::TearDown();
    }
    std::vector<Uint16> displayed()
    {
        std::vector<Uint16> display(320 * 240);
        // The display row is 320 pixels of two bytes, hence the pitch of 640.
        present_frame(static_cast<const uint8_t *>(gfx.canvas->pixels), gfx.canvas->pitch,
                      reinterpret_cast<uint8_t *>(display.data()), 640);
        return display;
    }
    Uint16 canvas_at(int x, int y)
    {
        return reinterpret_cast<Uint16 *>(static_cast<Uint8 *>(gfx.canvas->pixels) + y * gfx.canvas->pitch)[x];
    }
    // The display after the whole picture's blit against the kept rows', at each alpha (-1: opaque).
    void expect_shown_alike(SDL_Surface *loaded, const std::string &what)
    {
        SDL_Surface *whole = SDL_DisplayFormat(loaded);
        SDL_Surface *cut = backdrop_rows_of(loaded);
        ASSERT_NE(cut, nullptr) << what;
        // An ASSERT, because the cut is freed just below: if it were the loaded picture itself,
        // the caller's surface would be freed under it.
        ASSERT_NE(cut, loaded) << what;
        SDL_Surface *rows = gfx_display_format(cut);
        SDL_FreeSurface(cut);
        ASSERT_NE(rows, nullptr) << what;
        EXPECT_EQ(rows->w, 800) << what;
        // 240 of 600 rows is two in every five. The rows checked below, 1, 3, 4, 598 and 599, are
        // among the other three.
        EXPECT_EQ(rows->h, 240) << what;
        // Comes before the draw, which receives nothing but the surface; the last test draws one
        // that was not remembered and gets it whole.
        backdrop_remember(rows);
        // The opaque case has to come first, since an alpha once set stays on both surfaces for
        // the following rounds.
        for (int alpha : {-1, 0, 16, 128, 240}) {
            if (alpha >= 0) {
                SDL_SetAlpha(whole, SDL_SRCALPHA | SDL_RLEACCEL, Uint8(alpha));
                SDL_SetAlpha(rows, SDL_SRCALPHA | SDL_RLEACCEL, Uint8(alpha));
            }
            SDL_FillRect(gfx.canvas, nullptr, LEFT_OVER);
            SDL_BlitSurface(whole, nullptr, gfx.canvas, nullptr);
            shown_whole = displayed();
            // Filled again because a fading blit blends with what lies beneath; without this the
            // second draw would start from the first one's result.
            SDL_FillRect(gfx.canvas, nullptr, LEFT_OVER);
            gfx_draw_backdrop(rows);
            shown_rows = displayed();
            EXPECT_TRUE(shown_whole == shown_rows) << what << " alpha " << alpha;
            for (int y : {1, 3, 4, 598, 599})
                EXPECT_EQ(canvas_at(400, y), LEFT_OVER) << what << " row " << y;
        }
        SDL_FreeSurface(whole);
        SDL_FreeSurface(rows);
    }
};

TEST_F(Backdrop, EveryBackdropOfTheGameShowsAsItsWholePicture)
{
    for (const char *name : {"background0", "background1", "background2", "splash", "logo", "help"}) {
        std::string path = std::string(TALVOR_DATA) + "/graphics/" + name + ".png";
        SDL_Surface *loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << path;
        expect_shown_alike(loaded, name);
        SDL_FreeSurface(loaded);
    }
}

// Every row its own, in the formats a picture file may decode to: paletted
// with a colour key (the canvas shows through), 24-bit, 32-bit with alpha.
TEST_F(Backdrop, AnyPictureFormatShowsAsItsWholePicture)
{
    struct Format {
        int bits;
        Uint32 r, g, b, a;
    } formats[] = {{8, 0, 0, 0, 0}, {24, 0x0000FF, 0x00FF00, 0xFF0000, 0}, {32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000}};
    for (const Format &f : formats) {
        SDL_Surface *s = test_picture(800, 600, f.bits, f.r, f.g, f.b, f.a);
        ASSERT_NE(s, nullptr);
        // On a paletted surface the key is a palette index, not a colour.
        if (f.bits == 8)
            SDL_SetColorKey(s, SDL_SRCCOLORKEY, 7);
        expect_shown_alike(s, std::to_string(f.bits) + " bits");
        SDL_FreeSurface(s);
    }
}

TEST_F(Backdrop, APictureOfAnotherSizeIsKeptAndDrawnWhole)
{
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 601, 16, 0xF800, 0x07E0, 0x001F, 0);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xABCD);
    // The same pointer comes back and no new surface is made, so the single free at the end is
    // enough.
    EXPECT_EQ(backdrop_rows_of(s), s);
    SDL_FillRect(gfx.canvas, nullptr, LEFT_OVER);
    gfx_draw_backdrop(s);
    // Canvas row 599 is one that a kept-rows draw would leave alone, so the picture's colour there
    // proves a whole draw. Column 640 lies just past the picture's right edge.
    EXPECT_EQ(canvas_at(639, 599), 0xABCD);
    EXPECT_EQ(canvas_at(640, 0), LEFT_OVER);
    SDL_FreeSurface(s);
}
