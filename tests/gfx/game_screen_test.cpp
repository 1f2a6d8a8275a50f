/*
 * Draws single frames of the game screen from a hand-made GameState and checks canvas pixels,
 * decoded text and the drawing state left behind. Set-up restores the pictures, fake clock,
 * particles, bonus text and random seed, so a test changes only what it is about before calling
 * draw_game_screen. Cell (column, row) has its corner at x = 32 + 128 * column, y = 527 - 64 *
 * row, so rows count upwards. The background covers just the canvas rows whose remainder by five
 * is 0 or 2; other rows keep the frame before, which decides where background can be sampled and
 * when the canvas must be filled first.
 */
#include "gfx_fixture.h"

#include "gfx/game_screen.h"
#include "gfx/game_screen_internal.h"
#include "gfx/particles.h"
#include "gfx/particles_internal.h"
#include "gfx/text.h"
#include "gfx/text_internal.h"
#include "rules/random.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Fixture colours (see gfx_fixture.cpp).
constexpr uint16_t BACKGROUND[3] = {0x1082, 0x2104, 0x3186};
constexpr uint16_t ELEMENT[4] = {0x0400, 0x0410, 0x4010, 0x4400};
constexpr uint16_t BLOCK = 0x07FF, MOVECOUNT = 0xF81F;
constexpr uint16_t CURSOR[2] = {0x6000, 0x0300}, MARKER[2] = {0x000C, 0x0180};

class GameScreen : public testing::Test {
protected:
    GameState g;
    void SetUp() override
    {
        // Undoes what an earlier test did to gfx, such as the block tests, which put pictures of
        // their own in place of the loaded ones.
        reload_fixture_pictures();
        fake_clock_reset();
        game_screen = GameScreenState{1, 0, 0, {0, 0}, 0};
        std::memset(particle_bursts, 0, sizeof particle_bursts);
        bonus_text = BonusText{};
        std::memset(&g, 0, sizeof g);
        g.mode = MODE_ARCADE;
        g.running = 1;
        // A quiet tick: it starts no shake, is above the 8 where jitter begins, and is no multiple
        // of 3, so the cursor does not flip.
        g.tick = 50;
        // Column, row and carried element: {2, 1, 3} would stand at (288, 463) holding element 3.
        g.players[0] = {0, 3, 0};
        g.players[1] = {4, 3, 1};
        g.brooms = 3;
        // Must equal g.brooms, or the first frame would take the difference for a used broom and
        // start bursts.
        game_screen.last_brooms = 3;
        random_seed(1);
    }
    // True when picture colour c covers exactly the box w x h at (x, y).
    bool box_at(int x, int y, int w, int h, uint16_t c)
    {
        // Samples six pixels: the two opposite corners must have the colour, and the neighbours
        // just outside them must not. A picture of the same colour touching the box there makes it
        // false.
        return canvas_pixel(x, y) == c && canvas_pixel(x + w - 1, y + h - 1) == c &&
               canvas_pixel(x - 1, y) != c && canvas_pixel(x, y - 1) != c &&
               canvas_pixel(x + w, y + h - 1) != c && canvas_pixel(x + w - 1, y + h) != c;
    }
    int live_bursts()
    {
        int n = 0;
        for (const ParticleBurst &b : particle_bursts)
            n += b.life > 0;
        return n;
    }
};

TEST_F(GameScreen, EachModeHasItsBackground)
{
    for (uint16_t mode : {MODE_ARCADE, MODE_TACTIC, MODE_MULTI}) {
        // Gives row 599 a known value, so finding 0 there afterwards shows that the background
        // skipped it.
        fill_canvas(0);
        g.mode = mode;
        draw_game_screen(g);
        // every row the display shows, to the last; the others are left alone
        for (int y : {0, 2, 5, 7, 300, 597})
            EXPECT_EQ(canvas_pixel(799, y), BACKGROUND[mode - 1]) << y;
        EXPECT_EQ(canvas_pixel(0, 0), BACKGROUND[mode - 1]);
        EXPECT_EQ(canvas_pixel(0, 599), 0);
    }
}

TEST_F(GameScreen, PairHalvesSitFortyEightApartInTheirCell)
{
    // Tactic mode neither shakes nor jitters, so the positions are exact.
    g.mode = MODE_TACTIC;
    g.field[0][0] = 0x21;
    // Column 4, row 6 gives x = 32 + 512 = 544 and y = 527 - 384 = 143. The high half of the code,
    // 3, is the left element; the low half, 0, is the right one, 48 further on.
    g.field[4][6] = 0x30;
    g.field[2][3] = 0x12;
    draw_game_screen(g);
    EXPECT_TRUE(box_at(32, 527, 48, 48, ELEMENT[2]));
    EXPECT_TRUE(box_at(80, 527, 48, 48, ELEMENT[1]));
    EXPECT_TRUE(box_at(544, 143, 48, 48, ELEMENT[3]));
    EXPECT_TRUE(box_at(592, 143, 48, 48, ELEMENT[0]));
    EXPECT_TRUE(box_at(288, 335, 48, 48, ELEMENT[1]));
    EXPECT_TRUE(box_at(336, 335, 48, 48, ELEMENT[2]));
}

TEST_F(GameScreen, EmptyPlayerAndHighCodesDrawNothing)
{
    g.mode = MODE_TACTIC;
    // Row -1 takes the player off the field, so no cursor or carried element can cover the cells
    // under test.
    g.players[0] = {0, -1, 0};
    g.field[1][1] = CELL_PLAYER;
    g.field[2][1] = 200;
    g.field[3][1] = 253;
    g.field[4][1] = CELL_EMPTY;
    draw_game_screen(g);
    // Samples inside the place of a left half. Row 463 + 12 = 475 is a multiple of five, so the
    // background is really drawn there.
    for (int c = 1; c < 5; c++)
        EXPECT_EQ(canvas_pixel(32 + 128 * c + 10, 463 + 12), BACKGROUND[1]) << c;
}

// Size of the block picture and height of element 0, with the offset from the cell corner they
// should lead to; the element width stays 48.
struct BlockCase {
    int wB, hB, h0;
    int dx, dy; // offset from the cell corner
};

class GameScreenBlock : public GameScreen, public testing::WithParamInterface<BlockCase> {};

TEST_P(GameScreenBlock, BlockIsCentredOnThePairBox)
{
    BlockCase c = GetParam();
    // gfx holds the only pointer to the old pictures, so they are freed before being replaced. The
    // next set-up frees the replacements.
    SDL_FreeSurface(gfx.elementB);
    SDL_FreeSurface(gfx.element[0]);
    gfx.elementB = make_picture(c.wB, c.hB, BLOCK);
    gfx.element[0] = make_picture(48, c.h0, ELEMENT[0]);
    g.mode = MODE_TACTIC;
    g.field[1][2] = CELL_BLOCK;
    draw_game_screen(g);
    EXPECT_TRUE(box_at(160 + c.dx, 399 + c.dy, c.wB, c.hB, BLOCK));
}

// The offset is half the pair box less half the block, each half rounded down. For 91 by 41 over
// height 48: dx = 48 - 45 = 3 and dy = 24 - 20 = 4. A block larger than the box gets a negative
// offset, as 100 wide gives 48 - 50 = -2.
INSTANTIATE_TEST_SUITE_P(Sizes, GameScreenBlock,
                         testing::Values(BlockCase{96, 48, 48, 0, 0}, BlockCase{100, 48, 48, -2, 0},
                                         BlockCase{96, 64, 60, 0, -2}, BlockCase{90, 40, 48, 3, 4}, BlockCase{91, 41, 48, 3, 4}),
                         [](const testing::TestParamInfo<BlockCase> &i) {
                             // The test framework wants unique names made of letters, digits and
                             // underscores, so the sizes alone must tell the cases apart.
                             return "Block" + std::to_string(i.param.wB) + "x" + std::to_string(i.param.hB) +
                                    "OverElement48x" + std::to_string(i.param.h0);
                         });

TEST_F(GameScreen, ShakeMovesTheRowsFourThreeTwoOne)
{
    g.field[0][0] = 0x01;
    const int ticks[] = {1, 40, 39, 38, 37, 36};
    // Against the resting 527 these are +4, -3, +2, -1, 0 and 0. Tick 1 starts the shake; after
    // that it runs down by drawn frames, whatever the tick says.
    const int bases[] = {531, 524, 529, 526, 527, 527};
    for (int f = 0; f < 6; f++) {
        g.tick = int16_t(ticks[f]);
        fill_canvas(0); // the rows the display never shows keep the frame before
        draw_game_screen(g);
        EXPECT_TRUE(box_at(32, bases[f], 48, 48, ELEMENT[0])) << "frame " << f;
    }
    EXPECT_EQ(game_screen.shake, 0);
}

TEST_F(GameScreen, TacticNeverShakesNorJitters)
{
    g.mode = MODE_TACTIC;
    g.field[0][0] = 0x01;
    // Left over from an arcade game, say. Tactic mode must neither apply it nor count it down, so
    // it is still 2 at the end.
    game_screen.shake = 2;
    for (int tick : {1, 0, 5, 8}) {
        g.tick = int16_t(tick);
        fill_canvas(0);
        draw_game_screen(g);
        EXPECT_TRUE(box_at(32, 527, 48, 48, ELEMENT[0])) << tick;
    }
    EXPECT_EQ(game_screen.shake, 2);
}

TEST_F(GameScreen, JitterFromTickEightDown)
{
    g.field[0][0] = 0x01;
    g.field[4][6] = 0x01;
    // None of these is tick 1, which would start a shake and move the rows as well.
    for (int tick : {9, 8, 5, 2}) {
        for (int seed = 1; seed < 6; seed++) {
            random_seed(unsigned(seed));
            // Foretells the number the frame will draw: the same seed is set again below, and the
            // frame's first draw is also random_below(3). Results 0, 1 and 2 put the left edge at
            // 33, 32 and 31.
            int j = random_below(3);
            random_seed(unsigned(seed));
            g.tick = int16_t(tick);
            fill_canvas(0);
            draw_game_screen(g);
            int left = tick <= 8 ? 33 - j : 32;
            EXPECT_TRUE(box_at(left, 527, 48, 48, ELEMENT[0])) << tick << " seed " << seed;
            // The far cell moves by the same amount, so one number serves the whole field.
            EXPECT_TRUE(box_at(left + 512, 143, 48, 48, ELEMENT[0]));
        }
    }
}

TEST_F(GameScreen, OneRandomNumberPerFrameWithoutSparks)
{
    random_seed(3);
    random_below(3);
    // The second number after the seed. If the frame takes exactly one, the next call gives this
    // number, even in tactic mode, where the jitter is not used.
    int next = random_below(3);
    random_seed(3);
    g.mode = MODE_TACTIC;
    draw_game_screen(g);
    EXPECT_EQ(random_below(3), next);
}

TEST_F(GameScreen, PlayerCursorAndCarriedElementIgnoreTheShake)
{
    g.players[0] = {2, 1, 3};
    g.tick = 1; // shakes and jitters the field only
    draw_game_screen(g);
    EXPECT_EQ(canvas_pixel(288, 463), CURSOR[game_screen.cursor_frame]);
    // Row 465 rather than the cursor's top row 463: 463 leaves remainder 3 by five, so no
    // background is drawn there.
    EXPECT_EQ(canvas_pixel(287, 465), BACKGROUND[0]);
    EXPECT_TRUE(box_at(56 + 256, 463, 48, 48, ELEMENT[3]));
}

TEST_F(GameScreen, CursorFlipsWhenTickIsAMultipleOfThree)
{
    g.players[0] = {1, 0, 0};
    struct Step {
        int tick, frame;
    } steps[] = {{6, 1}, {5, 1}, {4, 1}, {3, 0}, {0, 1}, {-3, 0}, {-4, 0}};
    for (const Step &s : steps) {
        g.tick = int16_t(s.tick);
        draw_game_screen(g);
        EXPECT_EQ(game_screen.cursor_frame, s.frame) << s.tick;
        EXPECT_EQ(canvas_pixel(160, 527), CURSOR[s.frame]) << s.tick;
    }
}

TEST_F(GameScreen, PlayerOffTheFieldHasNoCursorNoElementNoScoreTest)
{
    g.mode = MODE_MULTI;
    g.players[0] = {1, -1, 2};
    g.score[0] = 5000; // would cross a milestone
    draw_game_screen(g);
    EXPECT_EQ(logged_presents(), 0);
    EXPECT_EQ(live_bursts(), 0);
    EXPECT_EQ(canvas_pixel(160, 592), BACKGROUND[2]);
    EXPECT_TRUE(box_at(102 + 128, 527, 20, 20, MARKER[0])); // marker still shown
}

TEST_F(GameScreen, MarkersSitOneRowAboveTheirPlayers)
{
    g.mode = MODE_MULTI;
    g.players[0] = {2, 3, 0};
    g.players[1] = {0, 0, 1};
    draw_game_screen(g);
    // Row 3 has y = 335 and the marker sits 64 higher, at 271. A player at row -1 would therefore
    // have it at 527.
    EXPECT_TRUE(box_at(102 + 256, 463 - 192, 20, 20, MARKER[0]));
    EXPECT_TRUE(box_at(102, 463, 20, 20, MARKER[1]));
    EXPECT_EQ(canvas_pixel(32, 527), CURSOR[game_screen.cursor_frame]); // second player's cursor
    EXPECT_TRUE(box_at(56, 527, 48, 48, ELEMENT[1]));
}

TEST_F(GameScreen, ArcadeTexts)
{
    g.tick = 42;
    g.score[0] = 120;
    // Equal to the score, so no sparks or roadmap get in among the texts.
    game_screen.last_score[0] = 120;
    g.best[MODE_ARCADE] = 9870;
    g.brooms = 7;
    game_screen.last_brooms = 7;
    draw_game_screen(g);
    EXPECT_EQ(read_text(683, 150, 6), " TIME ");
    EXPECT_EQ(read_text(683, 214, 6), "000042");
    EXPECT_EQ(read_text(30, 54, 11), "SCORE : 120");
    EXPECT_EQ(read_text(330, 54, 11), "BEST : 9870");
    EXPECT_EQ(read_text(684, 330, 5), "   07");
}

TEST_F(GameScreen, ArcadeTickIsPrintedSigned)
{
    g.tick = -3;
    draw_game_screen(g);
    // The minus sign takes one of the six places, leaving five digits.
    EXPECT_EQ(read_text(683, 214, 6), "-00003");
}

TEST_F(GameScreen, TacticTextsAndMoveIcons)
{
    g.mode = MODE_TACTIC;
    g.moves_left = 3;
    g.best[MODE_TACTIC] = 44;
    // Differs from the tactic best, so reading 44 proves that the mode picks the entry.
    g.best[MODE_ARCADE] = 55;
    g.brooms = 12;
    game_screen.last_brooms = 12;
    draw_game_screen(g);
    for (int i = 0; i < 3; i++) {
        // Icons are 40 by 20 and stacked without a gap: number i covers columns 690 to 729 and
        // rows 185 + 20 * i to 204 + 20 * i. Three of them end at row 244, so row 245 is
        // background again.
        EXPECT_EQ(canvas_pixel(690, 185 + 20 * i), MOVECOUNT) << i;
        EXPECT_EQ(canvas_pixel(729, 204 + 20 * i), MOVECOUNT) << i;
    }
    EXPECT_EQ(canvas_pixel(689, 185), BACKGROUND[1]);
    // Row 184 is not a background row, so its colour depends on earlier frames; all that can be
    // asked is that no icon reaches it.
    EXPECT_NE(canvas_pixel(690, 184), MOVECOUNT);
    EXPECT_EQ(canvas_pixel(690, 185 + 60), BACKGROUND[1]);
    EXPECT_EQ(read_text(683, 150, 6), "MOVES:");
    EXPECT_EQ(read_text(30, 54, 9), "SCORE : 0");
    EXPECT_EQ(read_text(330, 54, 9), "BEST : 44");
    EXPECT_EQ(read_text(684, 545, 5), "   12");
}

TEST_F(GameScreen, NoMoveIconsWithoutMoves)
{
    g.mode = MODE_TACTIC;
    g.moves_left = -1;
    draw_game_screen(g);
    EXPECT_EQ(canvas_pixel(690, 185), BACKGROUND[1]);
}

TEST_F(GameScreen, TwoPlayerTexts)
{
    g.mode = MODE_MULTI;
    g.tick = 7;
    g.wins[0] = 2;
    g.wins[1] = 11;
    draw_game_screen(g);
    EXPECT_EQ(read_text(683, 150, 6), " TIME ");
    EXPECT_EQ(read_text(683, 214, 6), "000007");
    EXPECT_EQ(read_text(30, 28, 16), "PLAYER-1 WINS: 2");
    EXPECT_EQ(read_text(30, 68, 17), "PLAYER-2 WINS: 11");
    // The win counts at 28 and 68 replace the single score line at 54.
    EXPECT_NE(read_text(30, 54, 5), "SCORE");
}

struct EndCase {
    uint16_t mode, message;
    const char *text;
};

class GameScreenEnd : public GameScreen, public testing::WithParamInterface<EndCase> {};

TEST_P(GameScreenEnd, MessageWindowEveryDrawnFrame)
{
    EndCase c = GetParam();
    g.mode = c.mode;
    g.message = c.message;
    g.score[0] = 1230;
    game_screen.last_score[0] = 1230;
    g.best[MODE_TACTIC] = 1500;
    // Two frames, because an ending message must stay in the state and bring the window back each
    // time, unlike a bonus message, which is cleared once taken.
    for (int frame = 0; frame < 2; frame++) {
        draw_game_screen(g);
        int n = int(std::strlen(c.text));
        // The window at (75, 210) is 650 by 180, so its centre is (400, 300). Glyphs are 16 by 32:
        // a text of 22 characters starts at x = 400 - 176 = 224, y = 284.
        EXPECT_EQ(read_text(75 + 325 - 8 * n, 210 + 90 - 16, n), c.text);
        EXPECT_EQ(g.message, c.message);
    }
}

// Names come from the message number alone, so a second case with the same message would clash.
INSTANTIATE_TEST_SUITE_P(
    Messages, GameScreenEnd,
    testing::Values(EndCase{MODE_MULTI, MSG_P1_WINS, "PLAYER-1 WINS THE GAME"},
                    EndCase{MODE_MULTI, MSG_P2_WINS, "PLAYER-2 WINS THE GAME"},
                    EndCase{MODE_MULTI, MSG_BOTH_LOST, "BOTH PLAYERS LOST THE GAME"},
                    EndCase{MODE_ARCADE, MSG_GAME_OVER, "GAME OVER, SCORE : 1230"},
                    EndCase{MODE_TACTIC, MSG_NEW_BEST, "CONGRATULATIONS, BEST RESULT : 1500"}),
    [](const testing::TestParamInfo<EndCase> &i) { return "Message" + std::to_string(i.param.message); });

TEST_F(GameScreen, BonusMessageStartsTheRisingTextAtThePlayer)
{
    g.players[0] = {1, 2, 0};
    g.message = MSG_COMBO;
    draw_game_screen(g);
    EXPECT_EQ(g.message, MSG_NONE);
    // The player's cell corner: 32 + 128 = 160 and 527 - 128 = 399. The first frame only sets the
    // text up; moving and counting down start with the next.
    EXPECT_EQ(bonus_text.x, 160);
    EXPECT_EQ(bonus_text.y, 399);
    EXPECT_EQ(bonus_text.text_index, 1);
    EXPECT_EQ(bonus_text.frames_left, 30);
    draw_game_screen(g); // the next frame draws it 10 higher
    EXPECT_EQ(bonus_text.y, 389);
    EXPECT_EQ(bonus_text.frames_left, 29);
}

TEST_F(GameScreen, MessagesOneAndSevenDoNothing)
{
    for (uint16_t m : {1, 7}) {
        g.message = m;
        draw_game_screen(g);
        EXPECT_EQ(g.message, m);
        EXPECT_EQ(bonus_text.frames_left, 0);
    }
}

TEST_F(GameScreen, UsedBroomBurstsUpThePlayersColumn)
{
    g.players[0] = {2, 0, 0};
    g.brooms = 2; // last_brooms 3
    draw_game_screen(g);
    ASSERT_EQ(live_bursts(), 7);
    const int ys[] = {527, 463, 399, 335, 271, 207, 143};
    for (int i = 0; i < 7; i++) {
        const ParticleBurst &b = particle_bursts[i];
        EXPECT_EQ(b.life, 49); // drawn, then moved once in the same frame
        // The burst has moved once, so taking the step off gives its origin, 24 right of the cell
        // corner 288. The vertical speed grew by 4 after the move, hence the dy - 4: from 527 with
        // speed -10 it is at 517 with speed -6, and 517 + 10 = 527.
        EXPECT_EQ(b.x[0] - b.dx[0], 312);
        EXPECT_EQ(b.y[0] - (b.dy[0] - 4), ys[i]);
    }
    EXPECT_EQ(game_screen.last_brooms, 2);
    draw_game_screen(g);
    // last_brooms has caught up, so the second frame starts no further burst and the eighth slot
    // stays free.
    EXPECT_EQ(particle_bursts[7].life, 0);
}

TEST_F(GameScreen, RisingScoreSparksAtThePlayer)
{
    g.mode = MODE_MULTI;
    g.players[0] = {1, 0, 0};
    g.players[1] = {3, 2, 1};
    g.score[0] = 10;
    g.score[1] = 20;
    draw_game_screen(g);
    ASSERT_EQ(live_bursts(), 2);
    EXPECT_EQ(particle_bursts[0].x[0] - particle_bursts[0].dx[0], 208);
    EXPECT_EQ(particle_bursts[0].y[0] - (particle_bursts[0].dy[0] - 4), 527);
    EXPECT_EQ(particle_bursts[1].x[0] - particle_bursts[1].dx[0], 80 + 384);
    EXPECT_EQ(particle_bursts[1].y[0] - (particle_bursts[1].dy[0] - 4), 399);
    EXPECT_EQ(game_screen.last_score[0], 10);
    EXPECT_EQ(game_screen.last_score[1], 20);
    EXPECT_EQ(logged_presents(), 0);
    draw_game_screen(g);
    // Both scores are now remembered, so the unchanged values add nothing; the two bursts are
    // still the first ones.
    EXPECT_EQ(live_bursts(), 2);
}

TEST_F(GameScreen, CrossingAMilestoneShowsTheMapThenDrawsOn)
{
    g.players[0] = {0, 0, 0};
    game_screen.last_score[0] = 1990;
    g.score[0] = 2010;
    // The roadmap blinks through the clock, delay, flip and input hooks; this makes the test fail
    // if one of them is not called.
    rely_on_fake_device();
    draw_game_screen(g);
    EXPECT_EQ(logged_presents(), 33);
    EXPECT_EQ(fake_clock.log.back().kind, 'r');
    // The frame goes on over the map: texts drawn after it are on the canvas.
    EXPECT_EQ(read_text(30, 54, 12), "SCORE : 2010");
    EXPECT_EQ(canvas_pixel(346, 429), 0x8000); // last blink frame, left over
}

TEST_F(GameScreen, AfterTheEndNothingIsDrawnUntilTheSecondFrameOfTheNextGame)
{
    g.message = MSG_GAME_OVER;
    g.running = 0;
    // The four draws of this test see running as 0, 0, 1 and 1, and only the first and last reach
    // the canvas: what counts is the value at the draw before.
    draw_game_screen(g); // the ending frame is drawn
    EXPECT_EQ(canvas_pixel(0, 0), BACKGROUND[0]);
    fill_canvas(0x1234);
    g.brooms = 1; // spent while nothing is drawn: no bursts later
    draw_game_screen(g);
    EXPECT_EQ(canvas_pixel(0, 0), 0x1234);
    EXPECT_EQ(game_screen.last_brooms, 1);
    g.running = 1;
    g.message = MSG_NONE;
    g.mode = MODE_TACTIC;
    draw_game_screen(g); // first frame of the next game: still not drawn
    EXPECT_EQ(canvas_pixel(0, 0), 0x1234);
    draw_game_screen(g);
    EXPECT_EQ(canvas_pixel(0, 0), BACKGROUND[1]);
    EXPECT_EQ(live_bursts(), 0);
}

TEST_F(GameScreen, ScoreIsComparedWithTheLastDrawnFrameOfTheGameBefore)
{
    game_screen.last_score[0] = 0;
    g.score[0] = 5000; // a resumed game right after start-up
    rely_on_fake_device();
    draw_game_screen(g);
    EXPECT_EQ(live_bursts(), 1);
    // As many presents as for the step from 1990 to 2010, so the long jump shows the map once.
    EXPECT_EQ(logged_presents(), 33); // crosses 2000
}

TEST_F(GameScreen, UnknownPictureNumbersFromALoadedGameDrawNothing)
{
    g.mode = MODE_TACTIC;
    g.field[0][0] = 0x05; // low half has no picture
    g.players[0] = {1, 0, 9};
    draw_game_screen(g);
    EXPECT_TRUE(box_at(32, 527, 48, 48, ELEMENT[0]));
    EXPECT_EQ(canvas_pixel(80, 527), BACKGROUND[1]);
    // The corner where the carried element would begin; the cursor's colour shows that number 9
    // was skipped while the cursor was still drawn.
    EXPECT_EQ(canvas_pixel(56 + 128, 527), CURSOR[game_screen.cursor_frame]);
}

} // namespace
