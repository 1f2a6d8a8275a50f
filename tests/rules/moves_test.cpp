/*
 * Checks single player moves, the rating that turns them into points, combos and messages, and the
 * broom that clears a column. A move function returns 1 or 0 and adds the 10 points of a taken
 * pair itself; rate_move then gets the score from before the move and that result, and adds the
 * bonuses. The length of the current combo lives in the global combo_count, outside GameState, and
 * running_game sets it to 0, so a test must build its position before it starts a combo.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "rules_fixture.h"
#include "rules/moves_internal.h"
#include "rules/random.h"

// For a refused step the expected position equals the start, so the marker check also proves that
// the player's cell was not cleared.
TEST(Moves, StepsAndBorders)
{
    struct Case {
        int x, y;
        int (*move)(GameState &, int);
        int result;
        int x_after, y_after;
    } cases[] = {
        {2, 3, move_up, 1, 2, 4},    {2, 3, move_down, 1, 2, 2},
        {2, 3, move_left, 1, 1, 3},  {2, 3, move_right, 1, 3, 3},
        {2, 6, move_up, 0, 2, 6},    {2, 0, move_down, 0, 2, 0},
        {0, 3, move_left, 0, 0, 3},  {4, 3, move_right, 0, 4, 3},
    };
    for (const Case &k : cases) {
        GameState g = running_game(MODE_ARCADE, k.x, k.y, 0);
        EXPECT_EQ(k.move(g, 0), k.result);
        EXPECT_EQ(g.players[0].x, k.x_after);
        EXPECT_EQ(g.players[0].y, k.y_after);
        EXPECT_EQ(g.field[k.x_after][k.y_after], CELL_PLAYER);
        if (k.result) {
            EXPECT_EQ(g.field[k.x][k.y], CELL_EMPTY);
        }
    }
}

TEST(Moves, RefusedTargetsChangeNothing)
{
    // The player carries element 2, so the pair (1, 3) does not match. Comparing the whole state
    // catches a change to score, sound or message too, but not to combo_count.
    for (uint16_t target : {CELL_BLOCK, CELL_PLAYER, pair(1, 3)}) {
        GameState g = running_game(MODE_ARCADE, 1, 1, 2);
        g.field[2][1] = target;
        GameState before = g;
        EXPECT_EQ(move_right(g, 0), 0);
        EXPECT_EQ(std::memcmp(&g, &before, sizeof g), 0);
    }
}

TEST(Moves, SecondCornerIsTakenBeforeTheFirstAdvance)
{
    random_seed(5);
    GameState g{};
    g.mode = MODE_ARCADE;
    new_game(g);
    // Moves the player and its marker by hand to the cell beside the right corner. The step onto
    // (4, 0) must then be refused although this is a one-player game.
    g.players[0].x = 3;
    g.field[0][0] = CELL_EMPTY;
    g.field[3][0] = CELL_PLAYER;
    EXPECT_EQ(move_right(g, 0), 0);
}

TEST(FieldMastered, OnlyPairsCount)
{
    GameState g = running_game(MODE_ARCADE);
    g.field[3][3] = CELL_BLOCK;
    g.field[4][0] = CELL_PLAYER;
    g.field[1][7] = pair(1, 2); // the unused slot is not part of the field
    EXPECT_EQ(field_mastered(g), 1);
    g.field[4][6] = pair(3, 2);
    EXPECT_EQ(field_mastered(g), 0);
}

// Walks the first player along row 0 over the given cells, rating each move.
static std::vector<int32_t> walk(GameState &g, const std::vector<uint16_t> &cells)
{
    // Cell i goes to column i + 1, so the player must start at (0, 0), and four cells fill the
    // row.
    for (size_t i = 0; i < cells.size(); i++)
        g.field[i + 1][0] = cells[i];
    std::vector<int32_t> gains;
    for (size_t i = 0; i < cells.size(); i++) {
        // The score is read before the move because move_right already adds the points of the
        // pair. The message is cleared each time, so what remains after the walk belongs to the
        // last move.
        int32_t s0 = g.score[0];
        g.message = MSG_NONE;
        rate_move(g, s0, move_right(g, 0));
        gains.push_back(g.score[0] - s0);
    }
    return gains;
}

TEST(RateMove, ComboBonuses)
{
    // six pair-taking moves in a row along rows 0 and 1 (element 0 <-> 1)
    GameState g = running_game(MODE_ARCADE, 0, 0, 0);
    g.field[2][6] = pair(2, 3); // keep a pair on the field: no mastered bonus
    std::vector<uint16_t> cells = {pair(0, 1), pair(1, 0), pair(0, 1), pair(1, 0)};
    std::vector<int32_t> gains = walk(g, cells);
    // Each pair gives 10 points. The third move in a row adds 10 and the fourth adds 20. The
    // element goes 0, 1, 0, 1, 0, so the player reaches column 4 with element 0 and can go on
    // upwards.
    EXPECT_EQ(gains, (std::vector<int32_t>{10, 10, 20, 30}));
    EXPECT_EQ(g.message, MSG_BIG_COMBO);
    EXPECT_EQ(combo_count, 4);
    // continue up column 4: the fifth and sixth
    g.field[4][1] = pair(0, 1);
    g.field[4][2] = pair(1, 0);
    g.field[4][3] = pair(0, 1);
    int32_t s0 = g.score[0];
    rate_move(g, s0, move_up(g, 0));
    // The fifth move adds 40 to its 10 points. Longer combos earn the plain 10 again and set no
    // message.
    EXPECT_EQ(g.score[0] - s0, 50);
    EXPECT_EQ(g.message, MSG_MEGA_COMBO);
    for (int i = 0; i < 2; i++) {
        s0 = g.score[0];
        g.message = MSG_NONE;
        rate_move(g, s0, move_up(g, 0));
        EXPECT_EQ(g.score[0] - s0, 10);
        EXPECT_EQ(g.message, MSG_NONE);
    }
    EXPECT_TRUE(g.sound_flags & SFX_SCORE);
}

TEST(RateMove, EmptyStepOrRefusalBreaksTheCombo)
{
    GameState g = running_game(MODE_ARCADE, 0, 0, 0);
    g.field[2][6] = pair(2, 3);
    std::vector<int32_t> gains = walk(g, {pair(0, 1), pair(1, 0), CELL_EMPTY, pair(0, 1)});
    // The empty step ends the run of two, so the last pair counts as the first of a new combo and
    // earns no bonus.
    EXPECT_EQ(gains, (std::vector<int32_t>{10, 10, 0, 10}));
    EXPECT_EQ(combo_count, 1);

    g.sound_flags = 0;
    int32_t s0 = g.score[0];
    rate_move(g, s0, move_down(g, 0)); // against the bottom border
    EXPECT_EQ(combo_count, 0);
    EXPECT_EQ(g.sound_flags, SFX_CLICK);
}

TEST(RateMove, FieldMasteredReplacesTheComboMessage)
{
    GameState g = running_game(MODE_ARCADE, 0, 0, 0);
    std::vector<int32_t> gains = walk(g, {pair(0, 1), pair(1, 0), pair(0, 1)});
    // the third move takes the last pair: 10 + combo 10 + mastered 100
    EXPECT_EQ(gains, (std::vector<int32_t>{10, 10, 120}));
    EXPECT_EQ(g.message, MSG_FIELD_MASTERED);

    // stepping onto an empty cell on a field without pairs gives nothing
    g.message = MSG_NONE;
    int32_t s0 = g.score[0];
    rate_move(g, s0, move_right(g, 0));
    EXPECT_EQ(g.score[0], s0);
    EXPECT_EQ(g.message, MSG_NONE);
}

// The broom clears the first player's column of blocks and pairs without giving points, and keeps
// the markers of both players. Without a broom left the call changes nothing and makes no sound.
TEST(SweepColumn, Broom)
{
    GameState g = running_game(MODE_ARCADE, 2, 1, 0);
    place_second(g, 2, 4, 0);
    g.brooms = 0;
    g.field[2][0] = CELL_BLOCK;
    sweep_column(g);
    EXPECT_EQ(g.field[2][0], CELL_BLOCK);
    EXPECT_EQ(g.sound_flags, 0);

    g.brooms = 1;
    // Rows 1 and 4 hold the players. The others get a mix, pairs in rows 0, 2 and 6 and blocks in
    // 3 and 5, so that both kinds must go.
    for (int r : {0, 2, 3, 5, 6})
        g.field[2][r] = r % 2 ? CELL_BLOCK : pair(0, 1);
    g.field[1][3] = pair(0, 1);
    sweep_column(g);
    EXPECT_EQ(g.brooms, 0);
    EXPECT_EQ(g.sound_flags, SFX_BROOM);
    EXPECT_EQ(g.score[0], 0);
    for (int r = 0; r < FIELD_ROWS; r++)
        EXPECT_EQ(g.field[2][r], (r == 1 || r == 4) ? CELL_PLAYER : CELL_EMPTY) << r;
    EXPECT_EQ(g.field[1][3], pair(0, 1));
}
