// Pictures converted to the display's format: the game's own conversion of
// opaque 24-bit pictures gives what SDL_DisplayFormat gives, byte for byte.
#include "gfx/gfx.h"
#include "gfx/gfx_internal.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <string>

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
        gfx.display = nullptr;
        SDL_Quit();
    }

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
        for (int y = 0; y < ours->h && y < sdls->h; y++)
            differing_rows += std::memcmp(static_cast<Uint8 *>(ours->pixels) + y * ours->pitch,
                                          static_cast<Uint8 *>(sdls->pixels) + y * sdls->pitch, size_t(ours->w) * 2) != 0;
        EXPECT_EQ(differing_rows, 0) << what;
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
};

// Every value of every channel, in both byte orders a 24-bit surface can have.
TEST_F(Convert, EveryChannelValueAsSdlConvertsIt)
{
    const Uint32 orders[2][3] = {{0x0000FF, 0x00FF00, 0xFF0000}, {0xFF0000, 0x00FF00, 0x0000FF}};
    for (const auto &m : orders) {
        SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 7, 24, m[0], m[1], m[2], 0);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < s->h; y++)
            for (int x = 0; x < s->w; x++) {
                Uint8 *p = static_cast<Uint8 *>(s->pixels) + y * s->pitch + 3 * x;
                p[0] = Uint8(x);
                p[1] = Uint8(x * 7 + y * 31);
                p[2] = Uint8(255 - x + y);
            }
        expect_same_conversion(s, "masks " + std::to_string(m[0]));
        SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 1, 7, 255));
        expect_same_conversion(s, "with a colour key");
        SDL_FreeSurface(s);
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
