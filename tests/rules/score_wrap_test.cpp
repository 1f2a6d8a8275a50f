// A score read from a damaged saved game may stand near the 32-bit limit; the
// points of a move and of its bonuses then wrap like the 32-bit field, as they
// would on the handheld, instead of overflowing a signed int.
#include <gtest/gtest.h>

#include <climits>

#include "rules/game_step.h"
#include "rules/moves_internal.h"
#include "rules_fixture.h"

TEST(ScoreWrap, TakenPairWrapsAtTheLimit)
{
    GameState g = running_game(MODE_ARCADE, 2, 3, 0);
    g.field[2][4] = pair(0, 1);
    g.score[0] = INT32_MAX - 5;
    ASSERT_EQ(enter_cell(g, 2, 4, 0), 1);
    EXPECT_EQ(g.score[0], INT32_MIN + 4);
}

TEST(ScoreWrap, ComboAndFieldBonusesWrapAtTheLimit)
{
    struct Case {
        int combo_before; // scoring moves already in the run
        int32_t points;   // the bonus the move earns
    };
    for (Case c : {Case{2, 10}, Case{3, 20}, Case{4, 40}}) {
        GameState g = running_game(MODE_ARCADE, 2, 3, 0);
        g.field[0][0] = pair(2, 3); // the field is not mastered
        combo_count = c.combo_before;
        g.score[0] = INT32_MAX - 1;
        int32_t before = INT32_MAX - 11;
        rate_move(g, before, 1);
        EXPECT_EQ(g.score[0], int32_t(uint32_t(INT32_MAX - 1) + uint32_t(c.points))) << c.points;
    }
    GameState g = running_game(MODE_ARCADE, 2, 3, 0); // no pair left: mastered
    g.score[0] = INT32_MAX - 50;
    rate_move(g, INT32_MAX - 60, 1);
    EXPECT_EQ(g.score[0], int32_t(uint32_t(INT32_MAX - 50) + 100u));
}

TEST(ScoreWrap, WinCountWrapsAtTheLimit)
{
    GameState g = running_game(MODE_MULTI, 0, 0, 0);
    place_second(g, 4, 0, 1);
    g.field[0][1] = CELL_BLOCK; // arrives on the first player: crushed
    g.tick = 1;
    g.wins[1] = INT32_MAX;
    DirectionFlags none{}, none2{};
    game_step(g, none, none2);
    ASSERT_EQ(g.running, 0);
    EXPECT_EQ(g.message, MSG_P2_WINS);
    EXPECT_EQ(g.wins[1], INT32_MIN);
}
