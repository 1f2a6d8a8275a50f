/*
 * Checks text drawing by reading the canvas back. In the font fixture each glyph cell has a marked
 * top-left pixel and a colour of its own, so a few pixels tell which character stands where. The
 * tests cover plain, centred and waving text, the rising bonus text and the message window. The
 * bonus text and its wave phase are globals that start, step and draw work on in turn, so they are
 * reset before each test.
 */
#include "gfx_fixture.h"

#include "gfx/gfx_internal.h"
#include "gfx/text.h"
#include "gfx/text_internal.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Differs from the glyph mark and from the cell colours, which start at 0x8001, so untouched
// canvas cannot pass for a glyph.
constexpr uint16_t PAPER = 0x0841;

class Text : public testing::Test {
protected:
    void SetUp() override
    {
        reload_fixture_pictures();
        fill_canvas(PAPER);
        bonus_text = BonusText{};
        bonus_wave_phase = 0;
    }
    // The glyph cell drawn with its corner at (x, y), or -1.
    int cell_at(int x, int y)
    {
        if (canvas_pixel(x, y) != FONT_MARK)
            return -1;
        // Cell n has colour 0x8001 + n: 'A' is drawn in 0x8022, which gives 33.
        int cell = canvas_pixel(x + 1, y + 1) - font_cell_colour(0);
        // The far corner of the 16x32 cell must have the same colour, so a glyph that is cut off
        // or overdrawn there gives -1.
        bool whole = canvas_pixel(x + 15, y + 31) == canvas_pixel(x + 1, y + 1);
        return whole ? cell : -1;
    }
    // Row at which a glyph's corner sits in column x, or -1.
    int glyph_top(int x)
    {
        // Column x must be the left edge of a cell, since the mark is a single pixel. The search
        // runs downward and finds the topmost glyph.
        for (int y = 0; y < 600; y++)
            if (canvas_pixel(x, y) == FONT_MARK)
                return y;
        return -1;
    }
};

TEST_F(Text, EachCharacterComesFromItsCell)
{
    struct Case {
        char c;
        int cell;
    } cases[] = {{' ', 0}, {'!', 1}, {'-', 13}, {'.', 14}, {'A', 33}, {'Z', 58}, {'~', 94}};
    for (const Case &c : cases) {
        fill_canvas(PAPER);
        char text[] = {c.c, 0};
        gfx_draw_text(100, 200, text);
        EXPECT_EQ(cell_at(100, 200), c.cell) << c.c;
        // The pixels just right of, below and left of the cell must stay paper.
        EXPECT_EQ(canvas_pixel(116, 200), PAPER);
        EXPECT_EQ(canvas_pixel(100, 232), PAPER);
        EXPECT_EQ(canvas_pixel(99, 200), PAPER);
    }
}

TEST_F(Text, CharactersWithoutACellDrawAsASpace)
{
    // The literal is split because a hex escape takes in every hex digit that follows, so the B
    // would become part of \xff.
    gfx_draw_text(10, 10, "A\x01\x7f\x80\xff" "B");
    EXPECT_EQ(read_text(10, 10, 6), "A    B");
}

TEST_F(Text, CharactersFollowEverySixteenPixels)
{
    gfx_draw_text(30, 54, "SCORE : 120");
    EXPECT_EQ(read_text(30, 54, 11), "SCORE : 120");
    EXPECT_EQ(canvas_pixel(30 + 16 * 11, 54), PAPER);
}

TEST_F(Text, EmptyTextDrawsNothing)
{
    gfx_draw_text(0, 0, "");
    EXPECT_EQ(canvas_pixel(0, 0), PAPER);
}

TEST_F(Text, CentredTextStartsEightPixelsPerCharacterLeft)
{
    // Four characters are 64 pixels wide, so the text starts at 332 - 32 = 300.
    gfx_draw_text_centred(332, 100, "HELP");
    EXPECT_EQ(read_text(300, 100, 4), "HELP");
    EXPECT_EQ(canvas_pixel(299, 100), PAPER);
    gfx_draw_text_centred(408, 300, "HALL OF FAME");
    EXPECT_EQ(read_text(408 - 8 * 12, 300, 12), "HALL OF FAME");
    EXPECT_EQ(canvas_pixel(408 + 8 * 12, 300), PAPER);
}

TEST_F(Text, WaveTextBobsByTheTable)
{
    struct Case {
        // Character k uses table entry (phase + k) modulo 16. Phase 14 starts two entries before
        // the end and wraps to 0 at the third character; the 18 characters from phase 15 pass
        // through the whole table and wrap twice.
        int phase;
        std::string text;
        std::vector<int> offsets;
    } cases[] = {
        {14, "ABC", {-2, -1, 0}},
        {15, "ABCDEFGHIJKLMNOPQR", {-1, 0, 1, 2, 3, 4, 3, 2, 1, 0, -1, -2, -3, -4, -3, -2, -1, 0}},
        {0, "ABCDE", {0, 1, 2, 3, 4}},
    };
    for (const Case &c : cases) {
        fill_canvas(PAPER);
        gfx_draw_wave_text(40, 300, c.text.c_str(), int16_t(c.phase));
        for (size_t k = 0; k < c.offsets.size(); k++) {
            int x = 40 + 16 * int(k);
            EXPECT_EQ(glyph_top(x), 300 + c.offsets[k]) << "phase " << c.phase << " char " << k;
            EXPECT_EQ(cell_at(x, 300 + c.offsets[k]), c.text[k] - 32);
        }
    }
}

TEST_F(Text, BonusTextRisesForTwentyNineDrawnFrames)
{
    bonus_wave_phase = 3;
    bonus_text_start(8, 160, 527);
    EXPECT_EQ(bonus_text.frames_left, 30);
    EXPECT_EQ(bonus_text.text_index, 1);
    for (int frame = 1; frame <= 30; frame++) {
        fill_canvas(PAPER);
        // Taken before the draw, which uses this phase and then advances it.
        uint16_t phase = bonus_wave_phase;
        bonus_text_step();
        bonus_text_draw();
        // The step comes before the draw, so the first visible frame is already 10 pixels up, at
        // 517. The thirtieth step brings the counter to 0 and still moves y, but nothing is drawn,
        // which leaves 29 visible frames.
        int y = 527 - 10 * frame;
        if (frame < 30) {
            ASSERT_EQ(glyph_top(160), y + wave_offsets[phase]) << "frame " << frame;
            EXPECT_EQ(cell_at(160, y + wave_offsets[phase]), 'C' - 32);
            EXPECT_EQ(bonus_wave_phase, (phase + 1) % 16);
        } else {
            EXPECT_EQ(glyph_top(160), -1);
            EXPECT_EQ(bonus_wave_phase, phase); // no advance without a text
        }
    }
    EXPECT_EQ(bonus_text.frames_left, 0);
    EXPECT_EQ(bonus_text.y, 527 - 300);
}

TEST_F(Text, BonusTextsByMessageCode)
{
    const char *texts[] = {"COMBO +10", "BIG COMBO +20", "MEGA COMBO +40", "FIELD MASTERED +100",
                           "NEW BROOM"};
    for (int code = 8; code <= 12; code++) {
        bonus_text_start(code, 0, 100);
        // Codes 8 to 12 become indexes 1 to 5; the indexes on either side, 0 and 6, have no text.
        EXPECT_STREQ(bonus_text_of(bonus_text.text_index), texts[code - 8]);
    }
    EXPECT_EQ(bonus_text_of(0), nullptr);
    EXPECT_EQ(bonus_text_of(6), nullptr);
}

TEST_F(Text, ANewBonusTextReplacesTheOldAtOnce)
{
    bonus_text_start(9, 10, 400);
    // Brings the old text to 29 frames and row 390, so the values below must come from the new
    // start.
    bonus_text_step();
    bonus_text_start(12, 200, 300);
    EXPECT_EQ(bonus_text.frames_left, 30);
    EXPECT_EQ(bonus_text.text_index, 5);
    EXPECT_EQ(bonus_text.x, 200);
    EXPECT_EQ(bonus_text.y, 300);
}

TEST_F(Text, MessageWindowCentresItsTextOverTheTranslucentWindow)
{
    fill_canvas(0x0000);
    gfx_message_window(75, 210, "0123456789");
    // The window is 650x180, so its centre is (400, 300). Ten characters take 160x32 pixels and
    // therefore start at (320, 284).
    EXPECT_EQ(read_text(320, 284, 10), "0123456789");
    // The text stands on an opaque band of the font's plate, 8 pixels wider
    // on either side and as high as a glyph cell.
    const uint16_t plate = (24 >> 3) << 11 | (14 >> 2) << 5 | (36 >> 3);
    for (int x : {312, 319, 480, 487})
        for (int y : {284, 315})
            EXPECT_EQ(canvas_pixel(x, y), plate) << x << "," << y;
    // Just outside the band the pixels must equal plain window, which (76, 211) stands for.
    EXPECT_EQ(canvas_pixel(311, 284), canvas_pixel(76, 211));
    EXPECT_EQ(canvas_pixel(488, 284), canvas_pixel(76, 211));
    EXPECT_EQ(canvas_pixel(319, 283), canvas_pixel(76, 211));
    EXPECT_EQ(canvas_pixel(319, 316), canvas_pixel(76, 211));
    // Yellow window at 200/255 over black.
    uint16_t p = canvas_pixel(76, 211);
    int red = p >> 11, green = (p >> 5) & 63, blue = p & 31;
    // Over black only the window's own share remains: 31 * 200 / 255 is 24 and 63 * 200 / 255 is
    // 49. The tolerance of 1 allows for rounding in the blend.
    EXPECT_NEAR(red, 31 * 200 / 255, 1);
    EXPECT_NEAR(green, 63 * 200 / 255, 1);
    EXPECT_EQ(blue, 0);
    EXPECT_EQ(canvas_pixel(74, 211), 0);
    // The last window pixel is (724, 389); one column further right is still black.
    EXPECT_NE(canvas_pixel(75 + 649, 210 + 179), 0);
    EXPECT_EQ(canvas_pixel(75 + 650, 210 + 179), 0);
}

} // namespace
