/*
 * Checks one frame of the game in each mode: arcade advances the field by a timer, tactic by a
 * budget of moves, and multi moves two players and counts wins. A step takes at most one pending
 * direction per player, rates the move where the mode does so, and advances the field when the
 * timer or budget runs out. Sound flags pile up until the caller clears them, so tests that ask
 * about a single frame set them to 0 first. The timer is given a small value by hand where an
 * advance is wanted soon.
 */
#include <gtest/gtest.h>

#include "rules/field_advance.h"
#include "rules/game_step.h"
#include "rules/game_step_internal.h"
#include "rules/moves_internal.h"
#include "rules_fixture.h"
#include "rules/random.h"

static DirectionFlags none() { return DirectionFlags{0, 0, 0, 0}; }

// Each call clears the one flag it returns and leaves the others pending, so four raised flags
// last for four calls.
TEST(TakeDirection, LeftRightUpDownOrder)
{
    DirectionFlags f{1, 1, 1, 1};
    EXPECT_EQ(take_direction(f), DIR_LEFT);
    EXPECT_EQ(take_direction(f), DIR_RIGHT);
    EXPECT_EQ(take_direction(f), DIR_UP);
    EXPECT_EQ(take_direction(f), DIR_DOWN);
    EXPECT_EQ(take_direction(f), DIR_NONE);
    DirectionFlags g{0, 0, 1, 1};
    EXPECT_EQ(take_direction(g), DIR_UP);
    EXPECT_EQ(g.down, 1);
}

TEST(ArcadeStep, LeftAndUpInOneFrameMoveInTwoFrames)
{
    GameState g = running_game(MODE_ARCADE, 2, 2, 0);
    DirectionFlags p1{1, 0, 1, 0}, p2 = none();
    arcade_step(g, p1);
    EXPECT_EQ(g.players[0].x, 1);
    EXPECT_EQ(g.players[0].y, 2);
    EXPECT_EQ(p1.up, 1);
    arcade_step(g, p1);
    EXPECT_EQ(g.players[0].y, 3);
    EXPECT_EQ(p2.left, 0);
}

// The frames start with ticks 9, 8 and so on down to 1. The warning sounds in the frame that
// starts at 8, the second one, and the advance comes in the ninth, when the tick runs out.
TEST(ArcadeStep, TimedAdvanceAndWarning)
{
    random_seed(3);
    GameState g = running_game(MODE_ARCADE, 2, 6, 0);
    DirectionFlags p1 = none();
    g.tick = 9;
    int warnings = 0;
    for (int frame = 0; frame < 9; frame++) {
        g.sound_flags = 0;
        int16_t tick_before = g.tick;
        arcade_step(g, p1);
        if (g.sound_flags & SFX_WARN) {
            warnings++;
            EXPECT_EQ(tick_before, 8);
        }
        if (frame < 8) {
            EXPECT_EQ(g.sound_flags & SFX_SCROLL, 0);
        }
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(g.sound_flags & SFX_SCROLL);
    EXPECT_EQ(g.scroll_count, 1u);
    EXPECT_EQ(g.players[0].y, 5);
    EXPECT_EQ(g.tick, 70); // reloaded before update_speed recomputes
    g.score[0] = 5000;
    g.tick = 8;
    g.sound_flags = 0;
    arcade_step(g, p1);
    EXPECT_EQ(g.sound_flags & SFX_WARN, 0); // no warning from 5000 points on
}

// new_game leaves scroll_count at 3, so the loop ends with the first timed advance, after 70
// frames. The tick is reloaded with the old 70 before the score of 1280 lowers the reload to 70 -
// 10 = 60, so the faster pace starts one interval later.
TEST(ArcadeStep, SecondIntervalIsStillSeventy)
{
    random_seed(11);
    GameState g{};
    g.mode = MODE_ARCADE;
    new_game(g);
    g.score[0] = 1280; // update_speed would give 60
    DirectionFlags p1 = none();
    int frames = 0;
    while (g.scroll_count == 3) {
        arcade_step(g, p1);
        frames++;
    }
    EXPECT_EQ(frames, 70);
    EXPECT_EQ(g.tick, 70);
    EXPECT_EQ(g.tick_reload, 60);
}

// With the tick at 1 and a block above the player, the first frame ends the game. Only a score
// above the best replaces it; an equal one is a plain game over.
TEST(ArcadeStep, EndMessageAndBest)
{
    struct Case {
        int32_t score, best;
        uint16_t message;
        int32_t best_after;
    } cases[] = {
        {500, 400, MSG_NEW_BEST, 500},
        {400, 400, MSG_GAME_OVER, 400},
        {300, 400, MSG_GAME_OVER, 400},
    };
    for (const Case &k : cases) {
        GameState g = running_game(MODE_ARCADE, 1, 0, 0);
        g.field[1][1] = CELL_BLOCK;
        g.score[0] = k.score;
        g.best[MODE_ARCADE] = k.best;
        g.tick = 1;
        DirectionFlags p1 = none();
        arcade_step(g, p1);
        EXPECT_EQ(g.running, 0);
        EXPECT_EQ(g.message, k.message);
        EXPECT_EQ(g.best[MODE_ARCADE], k.best_after);
        EXPECT_TRUE(g.sound_flags & SFX_SCROLL);
    }
}

TEST(TacticStep, LeftoverBudgetBelowOneAdvancesAtOnce)
{
    random_seed(8);
    GameState g{};
    g.mode = MODE_TACTIC;
    new_game(g); // moves_left stays 0, as after program start
    DirectionFlags p1 = none();
    tactic_step(g, p1);
    EXPECT_EQ(g.scroll_count, 4u);
    EXPECT_EQ(g.moves_left, 2);
    EXPECT_TRUE(g.sound_flags & SFX_SCROLL);
    // waiting spends nothing
    for (int i = 0; i < 200; i++)
        tactic_step(g, p1);
    EXPECT_EQ(g.scroll_count, 4u);
    EXPECT_EQ(g.sound_flags & SFX_WARN, 0);
}

// A step against the border still uses up a move and breaks the combo. The second one brings the
// budget to 0, and the same call advances the field, carries the player from row 3 to 2 and
// refills the budget to 2.
TEST(TacticStep, RefusedMovesCostTheBudgetAndAdvanceInTheSameFrame)
{
    GameState g = running_game(MODE_TACTIC, 0, 3, 0);
    g.moves_left = 2;
    combo_count = 2;
    DirectionFlags p1{1, 0, 0, 0};
    tactic_step(g, p1); // against the left border
    EXPECT_EQ(g.moves_left, 1);
    EXPECT_EQ(combo_count, 0);
    EXPECT_TRUE(g.sound_flags & SFX_CLICK);
    EXPECT_EQ(g.scroll_count, 0u);
    // The first step consumed the flag, so it has to be raised again.
    p1.left = 1;
    tactic_step(g, p1);
    EXPECT_EQ(g.scroll_count, 1u);
    EXPECT_EQ(g.moves_left, 2);
    EXPECT_EQ(g.players[0].y, 2);
}

// While a block pattern is entering, the advance refills the budget with four moves instead of
// two.
TEST(TacticStep, PatternRowGivesFourMoves)
{
    GameState g = running_game(MODE_TACTIC, 0, 3, 0);
    g.moves_left = 0;
    g.pattern = 0;
    g.pattern_row = 2;
    DirectionFlags p1 = none();
    tactic_step(g, p1);
    EXPECT_EQ(g.moves_left, 4);
}

// The tick still counts down and reloads in this mode, but running out has no effect on the field.
TEST(TacticStep, TickOnlyCycles)
{
    GameState g = running_game(MODE_TACTIC, 0, 3, 0);
    g.moves_left = 4;
    g.tick = 1;
    g.tick_reload = 70;
    DirectionFlags p1 = none();
    tactic_step(g, p1);
    EXPECT_EQ(g.tick, 70);
    EXPECT_EQ(g.scroll_count, 0u);
}

// The first player is stopped by the left border and clicks, while the second takes a pair
// containing its element 2. Both sounds end up in the same flags. The field then has no pairs
// left, yet the second player gets only the 10 points of the pair.
TEST(MultiStep, BothPlayersMoveWithTheirSounds)
{
    GameState g = running_game(MODE_MULTI, 0, 0, 0);
    place_second(g, 4, 0, 2);
    g.field[4][1] = pair(2, 1);
    DirectionFlags p1{1, 0, 0, 0}, p2{0, 0, 1, 0};
    multi_step(g, p1, p2);
    EXPECT_EQ(g.score[1], 10);
    EXPECT_EQ(g.players[1].y, 1);
    EXPECT_EQ(g.sound_flags, SFX_SCORE | SFX_CLICK);
}

// The win goes to the player who is still on the field; if both are crushed by the same advance,
// neither count changes. The reload of 22 shows that the speed is updated even in the frame that
// ends the game.
TEST(MultiStep, EndOfGameCountsWins)
{
    struct Case {
        bool first_crushed, second_crushed;
        uint16_t message;
        int32_t wins0, wins1;
    } cases[] = {
        {true, true, MSG_BOTH_LOST, 1, 1},
        {true, false, MSG_P2_WINS, 1, 2},
        {false, true, MSG_P1_WINS, 2, 1},
    };
    for (const Case &k : cases) {
        GameState g = running_game(MODE_MULTI, 0, 0, 0);
        place_second(g, 4, 0, 0);
        g.wins[0] = g.wins[1] = 1;
        g.field[0][1] = k.first_crushed ? CELL_BLOCK : CELL_EMPTY;
        g.field[4][1] = k.second_crushed ? CELL_BLOCK : CELL_EMPTY;
        g.tick = 1;
        DirectionFlags p1 = none(), p2 = none();
        multi_step(g, p1, p2);
        EXPECT_EQ(g.running, 0);
        EXPECT_EQ(g.message, k.message);
        EXPECT_EQ(g.wins[0], k.wins0);
        EXPECT_EQ(g.wins[1], k.wins1);
        EXPECT_EQ(g.tick_reload, 22);
    }
}

// The second player's flags are not consumed in arcade mode, so all four remain raised after the
// step.
TEST(GameStep, SecondPlayerFlagsStayInSinglePlayerModes)
{
    GameState g = running_game(MODE_ARCADE, 0, 3, 0);
    DirectionFlags p1 = none(), p2{1, 1, 1, 1};
    game_step(g, p1, p2);
    EXPECT_EQ(p2.left + p2.right + p2.up + p2.down, 4);
}
