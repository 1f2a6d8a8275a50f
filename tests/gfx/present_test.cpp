/*
 * Holds the presenter, which shrinks the 800x600 canvas to the 320x240 display, against the plain
 * reference in present_reference.h. It works from small to large: the average of two pixels, then
 * one row in each form built for this processor, then whole frames. The row tests walk the FORMS
 * table and use their own buffers. The Presenter tests draw on the shared gfx.canvas, call
 * gfx_present and read the display, and those that swap gfx.display put the real one back before
 * checking pixels.
 */
#include "gfx_fixture.h"
#include "present_reference.h"

#include "gfx/present.h"
#include "gfx/present_internal.h"
#include "gfx/present_neon_internal.h"

#include <gtest/gtest.h>
#include <cstring>
#include <random>

namespace {

using RowForm = void (*)(const uint16_t *, uint16_t *);

// One way to turn a row of 800 canvas pixels into 320 display pixels. A null row means the form
// was built but this processor cannot run it, so a loop over FORMS must test for it.
struct NamedForm {
    const char *name;
    RowForm row;
};

const NamedForm FORMS[] = {
    {"plain", present_row_plain},
#if PRESENT_HAVE_WORDS
    {"words", present_row_words},
    {"words32", present_row_words32},
#endif
#if PRESENT_HAVE_NEON
    {"neon", present_neon_usable() ? present_row_neon : nullptr},
#endif
#if PRESENT_HAVE_SSE2
    {"sse2", present_row_sse2},
#endif
};

// The reference works on whole frames, so the row is placed as canvas row 0, which is the one
// display row 0 is made from; the other rows do not affect the result. The buffers are static
// because together they exceed a megabyte, too much to put on the stack.
void reference_row(const uint16_t *src, uint16_t *dst)
{
    static uint16_t canvas[600 * 800], display[240 * 320];
    std::memcpy(canvas, src, 800 * 2);
    reference_present(canvas, display);
    std::memcpy(dst, display, 320 * 2);
}

TEST(Rgb565Average, RoundsEachFieldDown)
{
    struct Case {
        // Each colour field is halved on its own, with no carry into its neighbour. For 0xFFFF and
        // 0 the fields 31, 63, 31 become 15, 31, 15, which is 0x7BEF; green 63 with green 1 gives
        // 32, which is 0x0400.
        uint16_t a, b, mean;
    } cases[] = {
        {0xF800, 0x0000, 0x7800}, {0xFFFF, 0x0000, 0x7BEF}, {0xFFFF, 0xFFFF, 0xFFFF},
        {0x1234, 0x1234, 0x1234}, {0x0001, 0x0000, 0x0000}, {0x07E0, 0x0020, 0x0400},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(rgb565_average(c.a, c.b), c.mean) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(rgb565_average(c.b, c.a), c.mean);
    }
}

TEST(PresentRow, GroupEdgeCasesInEveryForm)
{
    struct Case {
        // Five pixels make two. The first result averages the pairs (p0, p1) and (p1, p2), so p1
        // counts half and p0 and p2 a quarter each; the second does the same with p2, p3 and p4. A
        // white p2 alone therefore reaches both: 31, 63, 31 is halved twice to 7, 15, 7, or
        // 0x39E7.
        uint16_t p[5];
        uint16_t out0, out1;
    } cases[] = {
        {{0, 0xFFFF, 0, 0, 0}, 0x7BEF, 0x0000},
        {{0, 0, 0xFFFF, 0, 0}, 0x39E7, 0x39E7},
        {{0, 0, 0, 0xFFFF, 0}, 0x0000, 0x7BEF},
        {{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, 0xFFFF, 0xFFFF},
    };
    for (const NamedForm &form : FORMS) {
        if (!form.row)
            continue; // a form this processor cannot run
        // Groups 0 to 3 start at each of the four pixel offsets within an 8-byte word, as 5 *
        // group modulo 4 is 0, 1, 2 and 3. Groups 158 and 159 are the end of the row, where a form
        // working on several groups at once has to finish.
        for (const Case &c : cases)
            for (int group : {0, 1, 2, 3, 158, 159}) {
                alignas(8) uint16_t src[800] = {}, dst[320];
                std::memcpy(src + 5 * group, c.p, sizeof c.p);
                form.row(src, dst);
                EXPECT_EQ(dst[2 * group], c.out0) << form.name << " group " << group;
                EXPECT_EQ(dst[2 * group + 1], c.out1) << form.name << " group " << group;
            }
    }
}

TEST(PresentRow, EveryFormMatchesTheReferenceOnRandomRows)
{
    // A fixed seed, so a failing trial number can be run again.
    std::mt19937 rng(5);
    alignas(8) uint16_t src[800], want[320], got[320];
    for (int trial = 0; trial < 500; trial++) {
        // Odd trials use arbitrary pixels. Even ones use only black and white, the extremes at
        // which a carry leaking between fields shows up.
        for (uint16_t &p : src)
            p = uint16_t(trial % 2 ? rng() : (rng() & 1 ? 0xFFFF : 0));
        reference_row(src, want);
        for (const NamedForm &form : FORMS) {
            if (!form.row)
                continue; // a form this processor cannot run
            form.row(src, got);
            ASSERT_EQ(std::memcmp(want, got, sizeof want), 0) << form.name << " trial " << trial;
        }
    }
}

TEST(PresentRow, NoFormWritesOutsideItsRow)
{
    // The spare source pixels keep a form that loads a little past pixel 800 inside the array. The
    // guard of 4 pixels before the output is 8 bytes, so dst + 4 keeps the 8-byte alignment.
    alignas(8) uint16_t src[800 + 8], dst[4 + 320 + 4];
    for (uint16_t &p : src)
        p = 0xFFFF;
    for (const NamedForm &form : FORMS) {
        if (!form.row)
            continue;
        // A white source gives white output, so any stray write into the zeroed guards is visible.
        std::memset(dst, 0, sizeof dst);
        form.row(src, dst + 4);
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(dst[i], 0) << form.name << " before the row";
            EXPECT_EQ(dst[4 + 320 + i], 0) << form.name << " after the row";
        }
    }
}

// The form each core's build chooses: SIMD where it has it, else the words
// its registers and loads suit.
TEST(PresentRow, EachCoreGetsItsForm)
{
#if defined(__x86_64__) || defined(__SSE2__)
    const char *want = "present_row_sse2";
#elif defined(__aarch64__) || (defined(__arm__) && defined(__ARM_NEON))
    const char *want = "present_row_neon";
#elif defined(__arm__)
    const char *want = "present_row_words32";
#else
    const char *want = present_row_form();
#endif
    EXPECT_STREQ(present_row_form(), want);
}

class Presenter : public testing::Test {
protected:
    void SetUp() override
    {
        // Empties the log, so the presents counted belong to the running test alone.
        fake_clock_reset();
        seam_rely(hook_flip);
    }
    uint16_t *canvas_pixels() { return static_cast<uint16_t *>(gfx.canvas->pixels); }
    uint16_t display_pixel(SDL_Surface *d, int x, int y)
    {
        return reinterpret_cast<uint16_t *>(static_cast<uint8_t *>(d->pixels) + y * d->pitch)[x];
    }
};

TEST_F(Presenter, MatchesTheReferenceOnRandomCanvasesAndFlipsOnce)
{
    // The reference assumes rows of exactly these sizes, and the single memcmp below needs a
    // display without padding.
    ASSERT_EQ(gfx.canvas->pitch, 1600);
    ASSERT_EQ(gfx.display->pitch, 640);
    std::mt19937 rng(11);
    static uint16_t want[240 * 320];
    for (int trial = 0; trial < 5; trial++) {
        for (int i = 0; i < 800 * 600; i++)
            canvas_pixels()[i] = uint16_t(rng());
        reference_present(canvas_pixels(), want);
        gfx_present();
        ASSERT_EQ(std::memcmp(gfx.display->pixels, want, sizeof want), 0) << "trial " << trial;
    }
    EXPECT_EQ(logged_presents(), 5);
}

TEST_F(Presenter, OneColourCanvasGivesThatColour)
{
    // Averaging a pixel with itself gives it back unchanged, whatever its fields, so no colour may
    // drift.
    for (uint16_t colour : {0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x8410}) {
        fill_canvas(colour);
        gfx_present();
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++)
                ASSERT_EQ(display_pixel(gfx.display, x, y), colour) << x << "," << y;
    }
}

TEST_F(Presenter, OnlyTheChosenCanvasRowsReachTheDisplay)
{
    fill_canvas(0xF800); // rows never shown
    for (int r = 0; r < 240; r++) {
        // Display row r takes canvas row 5r/2 rounded down: 0, 2, 5, 7 and so on up to 597. Each
        // such row is filled with its own display row number as the colour, so a wrong source row
        // shows up as a wrong number or as red.
        SDL_Rect row = {0, Sint16(5 * r / 2), 800, 1};
        SDL_FillRect(gfx.canvas, &row, uint16_t(r));
    }
    gfx_present();
    for (int r = 0; r < 240; r++)
        for (int x = 0; x < 320; x++)
            ASSERT_EQ(display_pixel(gfx.display, x, r), r) << "row " << r;
    EXPECT_EQ(present_canvas_row(239), 597);
}

TEST_F(Presenter, HonoursAnotherDisplayPitch)
{
    SDL_Surface *real = gfx.display;
    SDL_Surface *wide = make_picture(352, 240, 0x1234);
    ASSERT_EQ(wide->pitch, 704);
    static uint16_t want[240 * 320];
    for (int i = 0; i < 800 * 600; i++)
        canvas_pixels()[i] = uint16_t(i * 2654435761u >> 7);
    reference_present(canvas_pixels(), want);
    gfx.display = wide;
    gfx_present();
    // Restored before the assertions, because a failing ASSERT returns at once and would leave
    // later tests presenting into this surface.
    gfx.display = real;
    for (int y = 0; y < 240; y++) {
        for (int x = 0; x < 320; x++)
            ASSERT_EQ(display_pixel(wide, x, y), want[y * 320 + x]);
        for (int x = 320; x < 352; x++)
            ASSERT_EQ(display_pixel(wide, x, y), 0x1234); // beyond the display row: untouched
    }
    SDL_FreeSurface(wide);
}

TEST(PresentFrame, RowsOffWordBoundariesStillMatchTheReference)
{
    static uint16_t canvas[600 * 800 + 1], display[240 * 320 + 1], want[240 * 320];
    for (int i = 0; i < 600 * 800 + 1; i++)
        canvas[i] = uint16_t(i * 40503u >> 3);
    reference_present(canvas + 1, want);
    // Starting one pixel in shifts both buffers by two bytes. As 1600 and 640 are multiples of 8,
    // every row of the frame keeps that same offset.
    present_frame(reinterpret_cast<const uint8_t *>(canvas + 1), 1600, reinterpret_cast<uint8_t *>(display + 1), 640);
    EXPECT_EQ(std::memcmp(display + 1, want, sizeof want), 0);
}

TEST_F(Presenter, LeavesADisplayOfAnotherFormatUnwritten)
{
    SDL_Surface *real = gfx.display;
    SDL_Surface *other = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(other, nullptr, 0x123456);
    // A white canvas makes any write into the other display differ from its fill colour.
    fill_canvas(0xFFFF);
    gfx.display = other;
    gfx_present();
    gfx.display = real;
    EXPECT_EQ(static_cast<uint32_t *>(other->pixels)[0], 0x123456u);
    EXPECT_EQ(static_cast<uint32_t *>(other->pixels)[320 * 240 - 1], 0x123456u);
    EXPECT_EQ(logged_presents(), 1); // still flipped
    SDL_FreeSurface(other);
}

} // namespace
