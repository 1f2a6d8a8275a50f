/*
 * Checks the timed sequences, the splash and the milestone map, through the fake clock's log. The
 * clock moves only when the code waits, and each present records the time, the logo's alpha and
 * the value of the test's probe, which reads the canvas at that moment. A test therefore sets a
 * probe, runs the sequence to its end and then checks order, timing and picture from the log. The
 * position of an entry in the log is its step in the sequence.
 */
#include "gfx_fixture.h"

#include "gfx/gfx_internal.h"
#include "gfx/sequences.h"
#include "gfx/sequences_internal.h"
#include "input/input.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class Sequences : public testing::Test {
protected:
    void SetUp() override
    {
        reload_fixture_pictures();
        // Starts at time 0, so the expected times are absolute, and drops the previous test's
        // probe before it can run again.
        fake_clock_reset();
    }
    std::string kinds()
    {
        std::string s;
        for (const LoggedCall &c : fake_clock.log)
            s += c.kind;
        return s;
    }
};

TEST_F(Sequences, SplashFadesTheLogoInHoldsAndFadesOut)
{
    rely_on_fake_device();
    fake_clock.probe = [] { return uint32_t(canvas_pixel(400, 300)); };
    gfx_splash();
    // Called by the test here, whereas gfx_milestone_map brings its own; in both cases one poll
    // and one reset must close the log.
    inp_drop_pending();
    // 34 presents: 16 fading in, 1 hold, 16 fading out and 1 black.
    ASSERT_EQ(kinds(), std::string(34, 'P') + "pr");
    const auto &log = fake_clock.log;
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(log[i].ticks, 60u * i) << "fade in " << i;
        EXPECT_EQ(log[i].logo_alpha, 16 * i);
    }
    EXPECT_EQ(log[16].ticks, 960u); // hold
    EXPECT_EQ(log[16].logo_alpha, 240);
    for (int i = 0; i < 16; i++) {
        // The hold begins at 960 and lasts 1200, so fading out starts at 2160. Sixteen steps of 60
        // lead to the black frame at 3120, which stays for 600.
        EXPECT_EQ(log[17 + i].ticks, 2160u + 60 * i) << "fade out " << i;
        // Fading out runs from 255 down to 15 and never reaches 0, so the logo keeps an alpha of
        // 15 and the black end needs a frame of its own.
        EXPECT_EQ(log[17 + i].logo_alpha, 255 - 16 * i);
    }
    EXPECT_EQ(log[33].ticks, 3120u); // black
    EXPECT_EQ(log[34].ticks, 3720u);
    EXPECT_EQ(log[35].ticks, 3720u);
    EXPECT_EQ(gfx.logo->format->alpha, 15);
    // Black, then ever more of the green logo (never the red menu picture), then black.
    EXPECT_EQ(log[0].probe, 0u);
    for (int i = 1; i < 33; i++) {
        EXPECT_NE(log[i].probe, 0u) << i;
        // The mask covers red and blue. With both at zero the pixel value is pure green, so
        // comparing values below compares brightness.
        EXPECT_EQ(log[i].probe & 0xF81F, 0u) << i;
    }
    EXPECT_GT(log[15].probe, log[1].probe);
    EXPECT_GT(log[16].probe, log[15].probe); // the hold blends the logo over itself
    EXPECT_LT(log[32].probe, log[17].probe);
    EXPECT_EQ(log[33].probe, 0u);
}

// A threshold counts when the score was below it and is now at or above it: 127990 to 128000 gives
// 6, while starting at 2000 no longer gives 0. If several are passed at once the lowest wins, as
// in 1990 to 4010, and a falling score gives -1.
TEST(Milestones, FirstThresholdCrossedUpward)
{
    struct Case {
        int32_t previous, current;
        int k;
    } cases[] = {
        {1990, 2010, 0},     {3950, 4100, 1},    {1990, 4010, 0},     {2000, 2500, -1},
        {5000, 0, -1},       {127990, 128000, 6}, {128000, 999999, -1}, {0, 2000, 0},
        {63999, 64000, 5},   {-10, 16000, 0},     {1999, 1999, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(milestone_crossed(c.previous, c.current), c.k) << c.previous << " -> " << c.current;
}

// Roadmap fixture 300x400, centred: corner (250, 100); square i at (346, 429 - 51i).
int square_x() { return 250 + 96; }
// The squares climb the map: square 0 starts at row 429 and square 6 at row 123.
int square_y(int i) { return 100 + 329 - 51 * i; }

struct MapCase {
    int32_t previous, current;
    int blinking;
};

class MilestoneMap : public Sequences, public testing::WithParamInterface<MapCase> {};

TEST_P(MilestoneMap, SolidSquaresBelowAndTheNewOneBlinks)
{
    const MapCase c = GetParam();
    rely_on_fake_device();
    fill_canvas(0);
    // Probe: one bit per square, then whether the blinking one is bright.
    fake_clock.probe = [] {
        // Bits 0 to 6 stand for bright squares and bits 8 to 14 for dark ones; an empty place sets
        // neither. With square 1 blinking, the value alternates between 0x003 and 0x201 above the
        // solid square 0.
        uint32_t bits = 0;
        for (int i = 0; i < 7; i++) {
            uint16_t p = canvas_pixel(square_x(), square_y(i));
            // The opposite corner of the 50-pixel square must match, so one drawn in part is
            // noticed.
            uint16_t q = canvas_pixel(square_x() + 49, square_y(i) + 49);
            EXPECT_EQ(p, q);
            if (p == 0xF800)
                bits |= 1u << i;
            else if (p == 0x8000)
                bits |= 1u << (8 + i);
            else
                EXPECT_EQ(p, 0x4208) << "square " << i;
        }
        return bits;
    };
    gfx_milestone_map(c.previous, c.current);
    // One present with the solid squares alone, then 32 blinks. The first blink follows with no
    // wait, so both carry time 0.
    ASSERT_EQ(kinds(), std::string(33, 'P') + "pr");
    uint32_t solid = (1u << c.blinking) - 1;
    const auto &log = fake_clock.log;
    EXPECT_EQ(log[0].probe, solid);
    EXPECT_EQ(log[0].ticks, 0u);
    for (int i = 0; i < 32; i++) {
        uint32_t want = solid | (i % 2 == 0 ? 1u << c.blinking : 1u << (8 + c.blinking));
        EXPECT_EQ(log[1 + i].probe, want) << "blink " << i;
        EXPECT_EQ(log[1 + i].ticks, 60u * i);
    }
    EXPECT_EQ(log[33].ticks, 1920u);
    // The map is centred and the squares are 50 pixels with 1 between.
    EXPECT_EQ(canvas_pixel(249, 100), 0);
    EXPECT_EQ(canvas_pixel(250, 100), 0x4208);
    EXPECT_EQ(canvas_pixel(549, 499), 0x4208);
    EXPECT_EQ(canvas_pixel(square_x() - 1, square_y(c.blinking)), 0x4208);
    EXPECT_EQ(canvas_pixel(square_x() + 50, square_y(c.blinking)), 0x4208);
}

INSTANTIATE_TEST_SUITE_P(Steps, MilestoneMap,
                         testing::Values(MapCase{1990, 2010, 0}, MapCase{3950, 4100, 1},
                                         MapCase{1990, 4010, 0}, MapCase{127990, 128000, 6}),
                         [](const testing::TestParamInfo<MapCase> &i) {
                             // Test names may hold only letters, digits and underscores, so a case
                             // with a negative score would need another naming.
                             return "From" + std::to_string(i.param.previous) + "To" + std::to_string(i.param.current);
                         });

TEST_F(Sequences, TopSquareSitsTwentyThreeBelowTheMapTop)
{
    EXPECT_EQ(square_y(6), 100 + 23);
}

TEST_F(Sequences, NoCrossingShowsNothingAndKeepsTheInput)
{
    fill_canvas(0x1234);
    // No threshold lies between the first pair, the second falls, and the third starts at the
    // highest threshold already.
    gfx_milestone_map(2000, 2500);
    gfx_milestone_map(5000, 0);
    gfx_milestone_map(128000, 256000);
    // An empty log also rules out a poll or reset, so input waiting at that moment is kept.
    EXPECT_TRUE(fake_clock.log.empty());
    EXPECT_EQ(canvas_pixel(square_x(), square_y(0)), 0x1234);
    EXPECT_EQ(fake_clock.now, 0u);
}

} // namespace
