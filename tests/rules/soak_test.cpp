// Thousands of steps of each mode with pseudo-random presses; the invariants
// of a running game hold after every step.
#include <gtest/gtest.h>

#include "rules/game_setup.h"
#include "rules/game_step.h"
#include "rules/moves.h"
#include "rules/moves_internal.h"
#include "script_input.h"
#include "rules/random.h"

// A pair must join two different elements from 0 to 3, which leaves twelve valid pair values
// beside the three special ones.
static bool valid_cell(uint16_t v)
{
    if (v == CELL_EMPTY || v == CELL_BLOCK || v == CELL_PLAYER)
        return true;
    int a = v >> 4, b = v & 15;
    return v < 256 && a < 4 && b < 4 && a != b;
}

static void check_invariants(const GameState &g, int step)
{
    const Player &p1 = g.players[0];
    // A crushed player has y at -1, which would index outside the column, so the markers are
    // checked only while the game runs.
    if (g.running) {
        ASSERT_EQ(g.field[p1.x][p1.y], CELL_PLAYER) << "step " << step;
        if (g.mode == MODE_MULTI) {
            const Player &p2 = g.players[1];
            ASSERT_EQ(g.field[p2.x][p2.y], CELL_PLAYER) << "step " << step;
        }
    }
    ASSERT_GE(g.brooms, 0) << "step " << step;
    ASSERT_LE(g.brooms, 15) << "step " << step;
    // The lowest reload is the one arcade reaches at 5000 points.
    ASSERT_GE(g.tick_reload, 18) << "step " << step;
    for (int c = 0; c < FIELD_COLS; c++)
        for (int r = 0; r < FIELD_ROWS; r++)
            ASSERT_TRUE(valid_cell(g.field[c][r])) << "step " << step << " cell " << c << "," << r << " = " << g.field[c][r];
}

static void soak(uint16_t mode, unsigned seed, int steps)
{
    random_seed(seed);
    // The script has its own state, so its presses do not shift the draws of the rules. That state
    // must not be 0, as the shifts and xors would then yield 0 for ever; the added 1 covers seed
    // 0.
    ScriptInput script{seed * 2654435761u + 1};
    GameState g{};
    g.mode = mode;
    combo_count = 0;
    new_match(g);
    DirectionFlags p1{}, p2{};
    int games = 1, advances = 0, brooms_used = 0;
    int32_t last[2] = {0, 0};
    for (int step = 0; step < steps; step++) {
        if (!g.running) {
            new_game(g);
            games++;
            // A new game starts its scores afresh, so the check that scores never fall must
            // restart too.
            last[0] = last[1] = 0;
        }
        // The step only raises sound flags. Cleared here, SFX_SCROLL further down means an advance
        // in this very step.
        g.sound_flags = 0;
        if (step % 2000 < 1000) { // stretches of careless and of careful play
            script_press(script, p1);
            script_press(script, p2);
        } else {
            script_press_player(script, g, 0, p1);
            script_press_player(script, g, 1, p2);
        }
        if (mode != MODE_MULTI && script_next(script) % 97 == 0) {
            sweep_column(g);
            brooms_used++;
        }
        game_step(g, p1, p2);
        advances += (g.sound_flags & SFX_SCROLL) != 0;
        check_invariants(g, step);
        // A failed ASSERT returns only from check_invariants, so the loop has to be left
        // explicitly.
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_GE(g.score[0], last[0]) << "step " << step;
        ASSERT_GE(g.score[1], last[1]) << "step " << step;
        last[0] = g.score[0];
        last[1] = g.score[1];
    }
    // the run must have exercised the game, not idled in one position
    EXPECT_GT(games, 3);
    EXPECT_GT(advances, 100);
}

TEST(Soak, Arcade) { soak(MODE_ARCADE, 1234, 60000); }
TEST(Soak, Tactic) { soak(MODE_TACTIC, 4321, 30000); }
TEST(Soak, TwoPlayers) { soak(MODE_MULTI, 777, 60000); }
