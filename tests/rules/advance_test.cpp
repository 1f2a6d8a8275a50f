/*
 * Checks what one advance does to the field: the shift of the columns, the choice and entry of
 * block patterns, the fate of carried players, the broom award and the tick reload that follows
 * from mode and score. The tests set up a small position, make a call and compare the state, often
 * with the result, which is 0 once a carried player is crushed and 1 otherwise. Where a random
 * choice matters, a test seeds the generator, predicts the draw with random_below and seeds again,
 * so that the rules draw the same number.
 */
#include <gtest/gtest.h>

#include "rules/field_advance.h"
#include "rules/field_advance_internal.h"
#include "rules_fixture.h"
#include "rules/random.h"

// Bit c stands for column c, so blocks in columns 1 and 3 give 0b01010. stored_mask uses the same
// bit order, which lets a field row be compared directly with a table row.
static int block_mask(const GameState &g, int row)
{
    int mask = 0;
    for (int c = 0; c < FIELD_COLS; c++)
        if (g.field[c][row] == CELL_BLOCK)
            mask |= 1 << c;
    return mask;
}

static int stored_mask(int stored_row)
{
    int mask = 0;
    for (int c = 0; c < FIELD_COLS; c++)
        if (PATTERN_ROWS[stored_row][c])
            mask |= 1 << c;
    return mask;
}

// The patterns lie one after another in PATTERN_ROWS, so each first row must equal the sum of the
// heights before it. Pattern 12 starts at 57 and is 10 rows high, which puts pattern 13 at 67 and
// its last row at 76.
TEST(Patterns, TablesAddUp)
{
    int total = 0;
    for (int p = 0; p < PATTERN_COUNT; p++) {
        EXPECT_EQ(pattern_first_row(p), total);
        EXPECT_LE(PATTERN_HEIGHTS[p], 10);
        total += PATTERN_HEIGHTS[p];
    }
    EXPECT_EQ(total, PATTERN_STORED_ROWS);
    EXPECT_EQ(pattern_first_row(12), 57);
    EXPECT_EQ(pattern_first_row(13), 67);
    EXPECT_EQ(stored_mask(0), 0b01010);  // 01010, column 0 leftmost
    EXPECT_EQ(stored_mask(76), 0b11011); // pattern 13's last row
}

// Every pattern enters last stored row first, one row per advance, and the
// advance that chooses it places no block.
TEST(Advance, PatternEntersBottomRowFirst)
{
    for (int wanted = 0; wanted < PATTERN_COUNT; wanted++) {
        unsigned seed = 1;
        for (;; seed++) { // find a seed whose choice is the wanted pattern
            random_seed(seed);
            if (random_below(14) == wanted)
                break;
        }
        // With no pattern active and 29 advances done, the next advance is one that chooses a
        // pattern. Seeding again just before it makes its first draw the wanted number found
        // above.
        GameState g = running_game(MODE_ARCADE, 2, 6, 0);
        g.scroll_count = 29;
        random_seed(seed);
        advance_field(g);
        ASSERT_EQ(g.pattern, wanted);
        EXPECT_EQ(g.pattern_row, PATTERN_HEIGHTS[wanted] - 1);
        EXPECT_EQ(block_mask(g, 6), 0);
        int first = pattern_first_row(wanted);
        for (int k = PATTERN_HEIGHTS[wanted] - 1; k >= 0; k--) {
            // The advance carries the player down a row, so without this reset a pattern of up to
            // ten rows would bring it to the bottom, where blocks crush it.
            g.players[0].y = 6; // keep the player out of the way
            advance_field(g);
            EXPECT_EQ(block_mask(g, 6), stored_mask(first + k)) << "pattern " << wanted << " row " << k;
        }
        // Row -1 means that no pattern is entering. The pattern number itself stays, so
        // pattern_row is the field that tells whether one is active.
        EXPECT_EQ(g.pattern_row, -1);
        advance_field(g);
        EXPECT_EQ(block_mask(g, 6), 0);
        EXPECT_EQ(g.pattern_row, -1);
        EXPECT_EQ(g.pattern, wanted);
    }
}

// Tactic draws from the first 6 patterns, multi from the first 10, arcade and mode 0 from all 14.
// choose_pattern leaves pattern_row at the full height, one past the last stored row; the advance
// that made the choice then ends at height - 1.
TEST(Advance, PatternRangeByMode)
{
    struct Case {
        uint16_t mode;
        int range;
    } cases[] = {{MODE_TACTIC, 6}, {MODE_MULTI, 10}, {MODE_ARCADE, 14}, {0, 14}};
    for (const Case &k : cases) {
        for (unsigned seed = 1; seed < 40; seed++) {
            random_seed(seed);
            int expected = random_below(k.range);
            random_seed(seed);
            GameState g{};
            g.mode = k.mode;
            choose_pattern(g);
            EXPECT_EQ(g.pattern, expected);
            EXPECT_EQ(g.pattern_row, PATTERN_HEIGHTS[expected]);
        }
    }
}

TEST(Advance, PatternBlockMayTakeTheEmptyCell)
{
    // pattern 11, stored row 54 is 11011: at most the middle cell stays free
    for (unsigned seed = 1; seed < 60; seed++) {
        GameState g = running_game(MODE_ARCADE);
        g.pattern = 11;
        g.pattern_row = 2;
        random_seed(seed);
        generate_row(g, 6);
        EXPECT_EQ(block_mask(g, 6), 0b11011);
        EXPECT_LE(count_cells(g, 6, CELL_EMPTY), 1);
        // Four cells are blocks, so the middle one is either a pair or empty, and the two counts
        // must add up to 1.
        EXPECT_EQ(count_pairs(g, 6) + count_cells(g, 6, CELL_EMPTY), 1);
    }
}

TEST(Advance, ShiftsEveryColumnDown)
{
    GameState g = running_game(MODE_ARCADE, 0, 6, 0);
    for (int c = 0; c < FIELD_COLS; c++)
        for (int r = 0; r < FIELD_ROWS; r++)
            if (!(c == 0 && r == 6))
                g.field[c][r] = pair(r % 4, (r + 1) % 4);
    // The shift must stop at row 6, the top of the field in use.
    g.field[3][7] = 0x1234; // the unused eighth slot is left alone
    advance_field(g);
    // Row r now holds what stood in row r + 1: the pair (0, 1) of row 0 gives way to (1, 2). Row 6
    // is left out because it is newly generated, and column 0 because it holds the player.
    for (int c = 1; c < FIELD_COLS; c++)
        for (int r = 0; r < 6; r++)
            EXPECT_EQ(g.field[c][r], pair((r + 1) % 4, (r + 2) % 4));
    EXPECT_EQ(g.field[0][5], CELL_PLAYER); // the marker moved with the player
    EXPECT_EQ(g.players[0].y, 5);
    EXPECT_EQ(g.field[3][7], 0x1234);
}

// The count after the advance decides: 99 becomes 100 and earns a broom, 98 becomes 99 and does
// not. At the limit of 15 the award is dropped together with its message.
TEST(Advance, BroomEveryHundredUpToFifteen)
{
    struct Case {
        uint32_t scroll_before;
        int16_t brooms_before;
        int16_t brooms_after;
        uint16_t message;
    } cases[] = {
        {99, 14, 15, MSG_NEW_BROOM},
        {199, 15, 15, MSG_NONE},
        {98, 3, 3, MSG_NONE},
        {299, 0, 1, MSG_NEW_BROOM},
    };
    for (const Case &k : cases) {
        GameState g = running_game(MODE_ARCADE, 0, 6, 0);
        g.scroll_count = k.scroll_before;
        g.brooms = k.brooms_before;
        advance_field(g);
        EXPECT_EQ(g.scroll_count, k.scroll_before + 1);
        EXPECT_EQ(g.brooms, k.brooms_after);
        EXPECT_EQ(g.message, k.message);
    }
}

// What a player standing in row 0 meets when the next row arrives.
TEST(Advance, PlayerInBottomRowTakesOrIsCrushed)
{
    // The player carries element 1. A pair containing 1, in either position, is taken for 10
    // points and leaves the player with the other element, 3. A block or a pair without 1 crushes
    // the player: y becomes -1 and the arriving cell keeps the place.
    struct Case {
        uint16_t arriving;
        int result;
        int y_after;
        int element_after;
        int points;
    } cases[] = {
        {pair(1, 3), 1, 0, 3, 10},
        {pair(3, 1), 1, 0, 3, 10},
        {CELL_EMPTY, 1, 0, 1, 0},
        {CELL_BLOCK, 0, -1, 1, 0},
        {pair(0, 2), 0, -1, 1, 0},
    };
    for (const Case &k : cases) {
        GameState g = running_game(MODE_ARCADE, 2, 0, 1);
        g.field[2][1] = k.arriving;
        EXPECT_EQ(advance_field(g), k.result) << k.arriving;
        EXPECT_EQ(g.players[0].y, k.y_after);
        EXPECT_EQ(g.players[0].element, k.element_after);
        EXPECT_EQ(g.score[0], k.points);
        EXPECT_EQ(g.field[2][0], k.result ? CELL_PLAYER : k.arriving);
    }
}

// With running at 0 the player is neither moved nor crushed, so even a block above it leaves the
// result at 1.
TEST(Advance, NoPlayerIsCarriedDuringTheFill)
{
    GameState g = running_game(MODE_ARCADE, 2, 0, 1);
    g.running = 0;
    g.field[2][1] = CELL_BLOCK;
    EXPECT_EQ(advance_field(g), 1);
    EXPECT_EQ(g.players[0].y, 0);
}

TEST(Advance, TwoPlayers)
{
    // both face what they cannot take: both crushed by one advance
    GameState g = running_game(MODE_MULTI, 0, 0, 0);
    place_second(g, 4, 0, 0);
    g.field[0][1] = CELL_BLOCK;
    g.field[4][1] = pair(1, 2);
    EXPECT_EQ(advance_field(g), 0);
    EXPECT_EQ(g.players[0].y, -1);
    EXPECT_EQ(g.players[1].y, -1);

    // a player right above the other brings its marker down onto it
    g = running_game(MODE_MULTI, 1, 0, 0);
    place_second(g, 1, 1, 0);
    EXPECT_EQ(advance_field(g), 0);
    EXPECT_EQ(g.players[0].y, -1);
    EXPECT_EQ(g.players[1].y, 0);

    // the second player is carried only in two-player games
    g = running_game(MODE_ARCADE, 0, 3, 0);
    place_second(g, 4, 0, 0);
    g.field[4][1] = CELL_BLOCK;
    EXPECT_EQ(advance_field(g), 1);
    EXPECT_EQ(g.players[1].y, 0);
}

// The arcade values fit 70 - score / 128 in whole numbers: 127 gives 70, 128 gives 69 and 4999
// gives 31. From 5000 points the reload is 18. The second score counts as well, so 300 there gives
// 68. Tactic keeps the old reload, and multi gets 22 at both scores tried.
TEST(UpdateSpeed, ByModeAndScore)
{
    struct Case {
        uint16_t mode;
        int32_t score0, score1;
        int16_t before, after;
    } cases[] = {
        {MODE_ARCADE, 0, 0, 40, 70},      {MODE_ARCADE, 127, 0, 40, 70},
        {MODE_ARCADE, 128, 0, 40, 69},    {MODE_ARCADE, 4999, 0, 40, 31},
        {MODE_ARCADE, 5000, 0, 40, 18},   {MODE_ARCADE, 0, 300, 40, 68},
        {MODE_TACTIC, 9000, 0, 70, 70},   {MODE_TACTIC, 0, 0, 55, 55},
        {MODE_MULTI, 0, 0, 70, 22},       {MODE_MULTI, 9000, 9000, 70, 22},
    };
    for (const Case &k : cases) {
        GameState g{};
        g.mode = k.mode;
        g.score[0] = k.score0;
        g.score[1] = k.score1;
        g.tick_reload = k.before;
        update_speed(g);
        EXPECT_EQ(g.tick_reload, k.after) << k.mode << " " << k.score0;
    }
}

TEST(RandomPair, TwoDifferentElementsFirstDrawHigh)
{
    for (unsigned seed = 1; seed < 200; seed++) {
        random_seed(seed);
        int a = random_below(4);
        random_seed(seed);
        uint16_t v = random_pair(4);
        // Comparing the whole shifted value also proves that nothing is set above the two
        // elements.
        EXPECT_EQ(v >> 4, a);
        EXPECT_NE(v >> 4, v & 15);
        EXPECT_LT(v & 15, 4);
    }
}
