/*
 * Checks what graphics start-up leaves in the shared gfx struct and help_text, then what happens
 * when files are missing or odd. The first tests read the state of the start-up that has already
 * run, while the later ones rename a fixture file aside, load again and look at the result.
 * Because that state and the files on disk are shared by the whole run, each test that moves a
 * file must put it back and load everything afresh before it ends. The last test repeats gfx_init
 * itself, so it also has to hand the new display back to the fixture.
 */
#include "gfx_fixture.h"

#include "gfx/backdrop_internal.h"
#include "gfx/gfx_internal.h"
#include "gfx/pictures.h"
#include "gfx/pictures_internal.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The fields in load order, as the fixture table lists their files.
SDL_Surface **const FIELDS_IN_LOAD_ORDER[GFX_PICTURE_COUNT] = {
    &gfx.background[0], &gfx.background[1], &gfx.background[2], &gfx.window, &gfx.splash,
    &gfx.logo, &gfx.help, &gfx.font, &gfx.roadmap, &gfx.element[0], &gfx.element[1],
    &gfx.element[2], &gfx.element[3], &gfx.elementB, &gfx.movecount, &gfx.keyboard,
    &gfx.cursor[0], &gfx.cursor[1], &gfx.marker[0], &gfx.marker[1], &gfx.particle[0],
    &gfx.particle[1], &gfx.particle[2],
};

// The pitch counts bytes, so the row is found on a byte pointer before the cast to 16-bit pixels.
// It fits 16-bit surfaces only, and x and y must lie inside the surface.
uint16_t pixel_of(SDL_Surface *s, int x, int y)
{
    return reinterpret_cast<uint16_t *>(static_cast<uint8_t *>(s->pixels) + y * s->pitch)[x];
}

TEST(GfxInit, OpensTheDisplayAndMakesTheCanvas)
{
    ASSERT_NE(gfx.display, nullptr);
    // 320 pixels of 2 bytes with no padding, which lets the presenter's tests compare a whole
    // display with a single memcmp.
    EXPECT_EQ(gfx.display->pitch, 640);
    EXPECT_EQ(gfx.display->format->Rmask, 0xF800u);
    EXPECT_EQ(gfx.display->w, 320);
    EXPECT_EQ(gfx.display->h, 240);
    EXPECT_EQ(gfx.display->format->BitsPerPixel, 16);
    ASSERT_NE(gfx.canvas, nullptr);
    EXPECT_EQ(gfx.canvas->w, 800);
    EXPECT_EQ(gfx.canvas->h, 600);
    // A software surface: the presenter's tests write its pixels through a plain pointer without
    // locking it.
    EXPECT_EQ(gfx.canvas->flags & SDL_HWSURFACE, 0u);
    EXPECT_EQ(gfx.canvas->format->BitsPerPixel, 16);
    EXPECT_EQ(gfx.canvas->format->Rmask, 0xF800u);
    EXPECT_EQ(gfx.canvas->format->Gmask, 0x07E0u);
    EXPECT_EQ(gfx.canvas->format->Bmask, 0x001Fu);
    EXPECT_EQ(gfx.canvas->format->Amask, 0u);
    EXPECT_STREQ(getenv("SDL_VIDEO_CENTERED"), "1");
    // SDL_QUERY reads the setting without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(SDL_JoystickEventState(SDL_QUERY), SDL_ENABLE);
}

TEST(GfxInit, EveryPictureLandsInItsField)
{
    for (int i = 0; i < GFX_PICTURE_COUNT; i++) {
        const FixturePicture &p = FIXTURE_PICTURES[i];
        // The picture table and the field table are joined by index alone, so a picture added to
        // one must go to the same place in the other. The field is looked up here, at run time,
        // and so shows whatever surface the latest load stored.
        SDL_Surface *s = *FIELDS_IN_LOAD_ORDER[i];
        ASSERT_NE(s, nullptr) << p.name;
        // a canvas-sized background keeps the rows the display shows
        bool backdrop = p.w == 800 && p.h == 600;
        EXPECT_EQ(s->w, p.w) << p.name;
        EXPECT_EQ(s->h, backdrop ? 240 : p.h) << p.name;
        EXPECT_EQ(backdrop_is_shown_rows(s), backdrop) << p.name;
        EXPECT_EQ(s->format->BitsPerPixel, 16) << p.name;
        // The font fixture starts with a glyph mark in its top-left pixel and not with its table
        // colour.
        uint16_t want = std::strcmp(p.name, "font.png") == 0 ? FONT_MARK : p.colour;
        EXPECT_EQ(pixel_of(s, 0, 0), want) << p.name;
    }
}

TEST(GfxInit, OnlyTheWindowIsTranslucent)
{
    // Other tests change alpha on these shared surfaces (the splash leaves the logo's at 15), so
    // the check needs fresh pictures whatever the test order.
    reload_fixture_pictures();
    EXPECT_TRUE(gfx.window->flags & SDL_SRCALPHA);
    EXPECT_EQ(gfx.window->format->alpha, 200);
    for (SDL_Surface **field : FIELDS_IN_LOAD_ORDER)
        if (*field != gfx.window) {
            EXPECT_FALSE((*field)->flags & SDL_SRCALPHA);
        }
}

std::string in_fixture(const std::string &relative) { return fixture_dir() + "/" + relative; }

TEST(GfxLoadImages, AMissingPictureFailsAfterAllOthersLoaded)
{
    // This is entry 11 of the 23 in load order, so pictures both before and after the failure are
    // covered.
    std::string path = in_fixture("data/graphics/element2.png");
    std::string aside = path + ".aside";
    ASSERT_EQ(std::rename(path.c_str(), aside.c_str()), 0);
    free_fixture_pictures();
    // Between the two renames the checks are EXPECT, not ASSERT: an ASSERT would return from the
    // test with the picture still aside and break the tests that follow.
    EXPECT_EQ(gfx_load_images(), 0);
    EXPECT_EQ(gfx.element[2], nullptr);
    for (SDL_Surface **field : FIELDS_IN_LOAD_ORDER)
        if (field != &gfx.element[2]) {
            EXPECT_NE(*field, nullptr);
        }
    EXPECT_EQ(help_text.line_count, 2); // the help text is still read
    std::rename(aside.c_str(), path.c_str());
    reload_fixture_pictures();
}

TEST(GfxLoadImages, AMissingHelpTextDoesNotCount)
{
    std::string path = in_fixture("data/text/help.txt");
    std::string aside = path + ".aside";
    ASSERT_EQ(std::rename(path.c_str(), aside.c_str()), 0);
    free_fixture_pictures();
    // The help text is optional for the result, yet the count still drops from 2 to 0, so no lines
    // of an earlier load survive.
    EXPECT_EQ(gfx_load_images(), 1);
    EXPECT_EQ(help_text.line_count, 0);
    std::rename(aside.c_str(), path.c_str());
    reload_fixture_pictures();
    EXPECT_EQ(help_text.line_count, 2);
}

TEST(GfxLoadImage, MissingFileStoresNull)
{
    // Starts as a real surface, so that null afterwards proves the failed load stores it and does
    // not merely leave the pointer alone.
    SDL_Surface *out = gfx.logo;
    EXPECT_EQ(gfx_load_image("data/graphics/nothing.png", &out), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(gfx_load_image("data/graphics/logo.png", &out), 1);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->w, 800);
    SDL_FreeSurface(out);
}

// Writes exactly the bytes given, adding no final newline, so a test can leave its last line open
// or make an empty file.
std::string write_text(const char *name, const std::string &text)
{
    std::string path = in_fixture(name);
    FILE *f = std::fopen(path.c_str(), "w");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return path;
}

// The lines lie in one block at a fixed stride, so slot n starts at n * HELP_LINE_SIZE; n must be
// below the line count.
std::string slot(int n) { return help_text.lines + n * HELP_LINE_SIZE; }

TEST(HelpLoad, ReadsLinesAsFgetsPieces)
{
    // 127 characters and the terminator fill a 128-byte fgets buffer, so the newline after them is
    // left for the next read. The four lines of the file thus become five pieces: "ONE\n", the 127
    // x's, a lone "\n", the empty line's "\n", and "LAST" without a newline.
    std::string long_line(127, 'x');
    std::string path = write_text("help-pieces.txt", "ONE\n" + long_line + "\n\nLAST");
    ASSERT_EQ(help_load(path.c_str()), 1);
    ASSERT_EQ(help_text.line_count, 5);
    EXPECT_EQ(slot(0), "ONE\n");
    EXPECT_EQ(slot(1), long_line);
    EXPECT_EQ(slot(2), "\n");
    EXPECT_EQ(slot(3), "\n");
    EXPECT_EQ(slot(4), "LAST");
}

TEST(HelpLoad, EmptyAndMissingFiles)
{
    std::string empty = write_text("help-empty.txt", "");
    EXPECT_EQ(help_load(empty.c_str()), 1);
    EXPECT_EQ(help_text.line_count, 0);
    EXPECT_EQ(help_load(in_fixture("no-such-help.txt").c_str()), 0);
    EXPECT_EQ(help_text.line_count, 0);
}

// A file that grows between the count and the read: the first open gives
// three lines, the second ten.
TEST(HelpLoad, AFileThatGrewIsCutAtTheSlotsThereAre)
{
    static char first[] = "LINE 0\nLINE 1\nLINE 2\n";
    static char second[] = "LINE 0\nLINE 1\nLINE 2\nLINE 3\nLINE 4\nLINE 5\nLINE 6\nLINE 7\nLINE 8\nLINE 9\n";
    int opens = 0;
    seam_rely(hook_open);
    fopen_hook = [&](const char *path, const char *) -> FILE * {
        if (std::strcmp(path, "growing.txt") != 0)
            return nullptr;
        // The post-increment makes the first open, the counting one, see 0 and get the short text;
        // later opens get the long one.
        char *text = opens++ == 0 ? first : second;
        return fmemopen(text, std::strlen(text), "r");
    };
    // The result is kept and checked only after the hook is cleared: the hook refers to the local
    // counter, so it must not outlive this test.
    int result = help_load("growing.txt");
    fopen_hook = nullptr;
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(help_text.line_count, 4); // the three counted slots and the spare one
    EXPECT_EQ(slot(3), "LINE 3\n");
}

} // namespace

namespace {

// Runs the whole start-up three times: without a picture (fails), without the help text (succeeds)
// and with everything there. The picture is put back before the help text goes, so each round has
// a single cause.
TEST(GfxInit, FailsWithAMissingPictureAndNotWithoutTheHelpText)
{
    std::string picture = fixture_dir() + "/data/graphics/particle1.png";
    std::string help = fixture_dir() + "/data/text/help.txt";
    ASSERT_EQ(std::rename(picture.c_str(), (picture + ".aside").c_str()), 0);
    free_fixture_gfx();
    EXPECT_EQ(gfx_init(), 0);
    EXPECT_EQ(gfx.particle[1], nullptr);
    // The last picture in load order, so the load went on to its end.
    EXPECT_NE(gfx.particle[2], nullptr); // loaded after the missing one
    std::rename((picture + ".aside").c_str(), picture.c_str());
    ASSERT_EQ(std::rename(help.c_str(), (help + ".aside").c_str()), 0);
    free_fixture_gfx();
    EXPECT_EQ(gfx_init(), 1);
    EXPECT_EQ(help_text.line_count, 0);
    std::rename((help + ".aside").c_str(), help.c_str());
    free_fixture_gfx();
    ASSERT_EQ(gfx_init(), 1);
    EXPECT_EQ(help_text.line_count, 2);
    // Must follow the last gfx_init: a display registered earlier would be replaced by the next
    // start-up.
    fixture_display_reopened();
}

} // namespace
