/*
 * Moves the field down one row at a time and refills its top. An advance shifts the rows, counts
 * itself, may grant a broom or choose a pattern, writes the new top row, and last carries the
 * players, who need the shifted cells. The place within a pattern is kept in the game record, so
 * its rows come out one per advance.
 */
#include "field_advance.h"
#include "field_advance_internal.h"

#include "random.h"

// These must add up to PATTERN_STORED_ROWS, since pattern_first_row sums them to find where a
// pattern starts.
const int16_t PATTERN_HEIGHTS[PATTERN_COUNT] = {3, 3, 4, 4, 6, 6, 6, 6, 4, 5, 5, 5, 10, 10};

// Each pattern's last stored row enters the field first, so on screen a
// pattern looks as written here, first row at the top.
const int8_t PATTERN_ROWS[PATTERN_STORED_ROWS][FIELD_COLS] = {
    // 0
    {0, 1, 0, 1, 0}, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 1},
    // 1
    {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0},
    // 2
    {1, 0, 0, 0, 1}, {1, 0, 1, 0, 1}, {1, 0, 0, 0, 1}, {1, 0, 0, 0, 1},
    // 3
    {0, 1, 0, 0, 0}, {0, 0, 0, 1, 0}, {0, 1, 0, 0, 0}, {0, 0, 0, 1, 0},
    // 4
    {1, 0, 0, 0, 1}, {1, 0, 0, 0, 1}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 1, 0, 1, 0}, {0, 1, 0, 1, 0},
    // 5
    {1, 0, 0, 0, 0}, {0, 0, 0, 1, 1}, {0, 1, 0, 0, 0}, {0, 0, 0, 1, 1}, {1, 0, 0, 0, 0}, {0, 0, 0, 1, 1},
    // 6
    {0, 1, 0, 1, 0}, {0, 1, 0, 1, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 1, 0}, {0, 1, 0, 0, 0}, {0, 1, 0, 0, 0},
    // 7
    {1, 0, 1, 0, 1}, {1, 0, 0, 0, 1}, {0, 0, 0, 0, 0}, {0, 1, 0, 1, 0}, {0, 0, 0, 0, 0}, {1, 0, 1, 0, 1},
    // 8
    {0, 0, 1, 0, 0}, {0, 1, 0, 1, 0}, {0, 1, 0, 1, 0}, {0, 0, 1, 0, 0},
    // 9
    {0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 1, 1, 1, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0},
    // 10
    {0, 1, 0, 1, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 1, 0, 0}, {0, 1, 0, 0, 0},
    // 11
    {0, 1, 0, 1, 0}, {0, 0, 0, 0, 0}, {1, 1, 0, 1, 1}, {0, 0, 0, 0, 0}, {0, 0, 1, 0, 0},
    // 12
    {1, 0, 0, 0, 1}, {0, 1, 0, 1, 0}, {0, 1, 0, 1, 0}, {0, 0, 0, 0, 0}, {0, 0, 1, 0, 0},
    {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}, {0, 1, 0, 1, 0}, {0, 1, 0, 1, 0}, {1, 0, 0, 0, 1},
    // 13
    {0, 0, 1, 0, 0}, {1, 1, 1, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 1, 1, 0}, {0, 0, 1, 0, 0},
    {0, 0, 1, 0, 0}, {1, 0, 1, 0, 0}, {1, 0, 0, 0, 0}, {1, 1, 0, 1, 1}, {1, 1, 0, 1, 1},
};

int pattern_first_row(int p)
{
    int first = 0;
    for (int i = 0; i < p; i++)
        first += PATTERN_HEIGHTS[i];
    return first;
}

// The top row keeps its old content until generate_row overwrites it. Player markers move down
// with their rows.
static void shift_rows(GameState &g)
{
    for (int c = 0; c < FIELD_COLS; c++)
        for (int r = 0; r < FIELD_ROWS - 1; r++)
            g.field[c][r] = g.field[c][r + 1];
}

// A player in row 0 must take what the shift brought, or is crushed.
static int carry_player(GameState &g, int p)
{
    Player &pl = g.players[p];
    if (pl.y > 0) {
        pl.y--;
        return 1;
    }
    if (pl.y < 0)
        return 1; // already crushed; nothing left to carry
    // The shift dropped this player's own marker, so the cell holds what stood above; a block, the
    // other player or a pair without the carried element refuses.
    if (enter_cell(g, pl.x, 0, p))
        return 1;
    pl.y = -1;
    return 0;
}

int advance_field(GameState &g)
{
    shift_rows(g);
    g.scroll_count++;
    if (g.scroll_count % 100 == 0 && g.brooms < BROOMS_MAX) {
        g.brooms++;
        g.message = MSG_NEW_BROOM;
    }
    if (g.scroll_count % 30 == 0)
        choose_pattern(g);
    generate_row(g, FIELD_ROWS - 1);
    if (g.pattern_row >= 0)
        g.pattern_row--;
    if (g.running != 1)
        return 1;
    int result = carry_player(g, 0);
    // Player 1 is carried even when player 0 was just crushed, so one advance can crush both.
    if (g.mode == MODE_MULTI && !carry_player(g, 1))
        result = 0;
    return result;
}

void fill_field(GameState &g, int count)
{
    for (int c = 0; c < FIELD_COLS; c++)
        for (int r = 0; r < FIELD_ROWS; r++)
            g.field[c][r] = CELL_EMPTY;
    for (int i = 0; i < count; i++)
        advance_field(g);
}

void choose_pattern(GameState &g)
{
    if (g.mode == MODE_TACTIC)
        g.pattern = int16_t(random_below(PATTERN_COUNT_TACTIC));
    else if (g.mode == MODE_MULTI)
        g.pattern = int16_t(random_below(PATTERN_COUNT_MULTI));
    else
        g.pattern = int16_t(random_below(PATTERN_COUNT));
    // One past the last row, because advance_field still writes a plain row in this advance: a
    // pattern of height 3 chosen at advance 30 emits its rows 2, 1 and 0 at advances 31 to 33.
    g.pattern_row = PATTERN_HEIGHTS[g.pattern];
}

void generate_row(GameState &g, int row)
{
    for (int c = 0; c < FIELD_COLS; c++)
        g.field[c][row] = random_pair(4);
    // Pattern blocks are written after this and may cover the gap.
    g.field[random_below(5)][row] = CELL_EMPTY;
    int p = g.pattern;
    if (g.pattern_row < 0 || p < 0 || p >= PATTERN_COUNT || g.pattern_row >= PATTERN_HEIGHTS[p])
        return;
    // Pattern 2 starts at stored row 3 + 3 = 6, so pattern_row 3 reads row 9.
    const int8_t *stored = PATTERN_ROWS[pattern_first_row(p) + g.pattern_row];
    for (int j = 0; j < FIELD_COLS; j++)
        if (stored[j] == 1)
            g.field[j][row] = CELL_BLOCK;
}

// n must be at least 2, or the loop never ends. Two different elements never give 0, so a pair
// can't read as empty: 2 and 1 make 33.
uint16_t random_pair(int n)
{
    int a = random_below(n);
    int b = random_below(n);
    while (b == a)
        b = random_below(n);
    return uint16_t((a << 4) | b);
}

// A score of 1280 gives 70 - 10 = 60 and 4999 gives 31; 5000 drops straight to 18.
int16_t arcade_interval(int32_t score)
{
    return score < TICK_FAST_SCORE ? int16_t(TICK_START - (score >> TICK_SCORE_SHIFT)) : TICK_ARCADE_FAST;
}

// Tactic matches neither branch and keeps the reload that new_game set.
void update_speed(GameState &g)
{
    if (g.mode == MODE_MULTI)
        g.tick_reload = TICK_MULTI;
    else if (g.mode == MODE_ARCADE)
        g.tick_reload = arcade_interval(g.score[0] > g.score[1] ? g.score[0] : g.score[1]);
}
