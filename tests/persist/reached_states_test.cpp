// Every state a played game reaches must save and load: the refusals of the
// saved game stop only what the rules never make. The states are those of the
// golden runs and of long random play of each mode, one game after another
// in one record as the menu starts them.
#include <cstring>

#include "golden_play.h"
#include "persist/saved_game.h"
#include "persist/saved_game_internal.h"
#include "rules/moves_internal.h"
#include "temp_folder.h"
#include "rules/random.h"

namespace {

// What a load gives back: the saved fields, a crushed row of -1 as 255.
GameState as_loaded(GameState g)
{
    for (Player &p : g.players)
        if (p.y == -1)
            p.y = 255;
    return g;
}

::testing::AssertionResult round_trips(const GameState &g)
{
    uint8_t bytes[SAVE_FILE_SIZE];
    save_encode(g, bytes);
    GameState loaded;
    memset(&loaded, 0x5A, sizeof loaded);
    if (!save_decode(bytes, loaded))
        return ::testing::AssertionFailure() << "refused";
    uint8_t again[SAVE_FILE_SIZE];
    save_encode(loaded, again);
    save_encode(as_loaded(g), bytes);
    if (memcmp(bytes, again, sizeof bytes) != 0)
        return ::testing::AssertionFailure() << "loaded differently";
    return ::testing::AssertionSuccess();
}

std::string describe(const GameState &g)
{
    char text[200];
    snprintf(text, sizeof text, "mode %u run %d p %d,%d,%d q %d,%d,%d t %d/%d m %d b %d msg %u pat %d/%d",
             g.mode, g.running, g.players[0].x, g.players[0].y, g.players[0].element, g.players[1].x,
             g.players[1].y, g.players[1].element, g.tick, g.tick_reload, g.moves_left, g.brooms,
             g.message, g.pattern, g.pattern_row);
    return text;
}

} // namespace

class ReachedStates : public TempFolder {};

TEST_F(ReachedStates, EveryGoldenRunStateSavesAndLoads)
{
    for (const GoldenRun &run : GOLDEN_RUNS) {
        int checked = 0;
        golden_play(run, [&](int step, const GameState &g, const DirectionFlags &, const DirectionFlags &) {
            ASSERT_TRUE(round_trips(g)) << run.name << " step " << step << ": " << describe(g);
            checked++;
            if (step % 97 == 0) { // and through the file itself now and then
                ASSERT_EQ(save_write(g), 1);
                GameState loaded{};
                ASSERT_EQ(save_load(loaded), 1) << run.name << " step " << step;
            }
        });
        EXPECT_EQ(checked, run.steps);
    }
}

// Games of every mode one after another in one record, as the menu starts
// them, with careless and careful stretches, brooms, and the bonus messages
// taken by the game screen.
TEST_F(ReachedStates, LongRandomPlayStatesSaveAndLoad)
{
    random_seed(99);
    ScriptInput script{20261220u};
    GameState g{};
    combo_count = 0;
    const uint16_t modes[] = {MODE_TACTIC, MODE_ARCADE, MODE_MULTI, MODE_ARCADE, MODE_TACTIC};
    int games = 0, ended = 0;
    for (uint16_t mode : modes) {
        new_match(g);
        g.mode = mode;
        DirectionFlags p1{}, p2{};
        for (int step = 0; step < 40000; step++) {
            if (!g.running) {
                new_game(g);
                games++;
            }
            g.sound_flags = 0;
            if (step % 3000 < 1000) {
                script_press(script, p1);
                script_press(script, p2);
            } else {
                script_press_player(script, g, 0, p1);
                script_press_player(script, g, 1, p2);
            }
            if (mode != MODE_MULTI && script_next(script) % 89 == 0)
                sweep_column(g);
            game_step(g, p1, p2);
            ended += g.running == 0;
            ASSERT_TRUE(round_trips(g)) << "mode " << mode << " step " << step << ": " << describe(g);
            if (g.message >= MSG_COMBO && script_next(script) % 2 == 0)
                g.message = MSG_NONE;
        }
    }
    EXPECT_GT(games, 20);
    EXPECT_GT(ended, 20);
}
