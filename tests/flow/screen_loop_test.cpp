/*
 * Checks the moves between the screens: what a menu choice, the end of a play loop and a closed
 * window do to the game, the autosave and the hall of fame. Most tests set up a game, call one
 * flow function and compare the next state and the files left behind. The last test covers the
 * seeding of the random numbers, with the clock and the entropy source replaced through the
 * platform's setters.
 */
#include <cstdio>
#include <vector>

#include "flow/game_flow.h"
#include "flow/game_flow_internal.h"
#include "flow/menu.h"
#include "flow/play_loop.h"
#include "flow_fixture.h"
#include "persist/hall_of_fame.h"
#include "persist/saved_game.h"
#include "platform/platform.h"
#include "rules/random.h"
#include "seam.h"

TEST(MenuChoice, SetsUpTheChosenGame)
{
    struct Case {
        int item;
        FlowState next;
        uint16_t mode;
        bool best_refreshed;
    } cases[] = {
        {MENU_NEW_ARCADE, FLOW_PLAY, MODE_ARCADE, true},
        {MENU_NEW_TACTIC, FLOW_PLAY, MODE_TACTIC, true},
        {MENU_MULTIPLAYER, FLOW_PLAY, MODE_MULTI, false},
        {MENU_HALL_OF_FAME, FLOW_HOF_VIEW, 0, false},
        {MENU_HELP, FLOW_HELP, 0, false},
        {MENU_EXIT, FLOW_EXIT, 0, false},
        {7, FLOW_MENU, 0, false},
        {-1, FLOW_MENU, 0, false},
    };
    hof_load();
    for (const Case &k : cases) {
        GameState g{};
        // The 4 wins and the bests of 1 are markers: a choice that starts no game must leave them,
        // a new game clears the wins, and only the single-player games replace the arcade best.
        g.wins[0] = 4;
        g.best[MODE_ARCADE] = g.best[MODE_TACTIC] = 1;
        EXPECT_EQ(flow_menu_choice(g, k.item), k.next) << k.item;
        EXPECT_EQ(g.mode, k.mode) << k.item;
        EXPECT_EQ(g.running, k.next == FLOW_PLAY ? 1 : 0) << k.item;
        EXPECT_EQ(g.wins[0], k.next == FLOW_PLAY ? 0 : 4) << k.item;
        EXPECT_EQ(g.best[MODE_ARCADE], k.best_refreshed ? 7000 : 1) << k.item;
    }
}

TEST(MenuChoice, ContinueLoadsTheSavedGameAndTakesTheTablesBest)
{
    std::remove("autosave.tlvr");
    GameState g{};
    g.mode = MODE_TACTIC;
    // With no autosave, Continue stays in the menu and leaves the game untouched.
    EXPECT_EQ(flow_menu_choice(g, MENU_CONTINUE), FLOW_MENU);
    EXPECT_EQ(g.mode, MODE_TACTIC);

    GameState saved = test_game(MODE_ARCADE, 1, 2);
    saved.score[0] = 640;
    // A best in the file that differs from the table's, to prove that the table wins after
    // loading.
    saved.best[MODE_ARCADE] = 99999;
    ASSERT_EQ(save_write(saved), 1);
    g.best[0] = 5; // a slot no table refreshes comes from the file
    EXPECT_EQ(flow_menu_choice(g, MENU_CONTINUE), FLOW_PLAY);
    EXPECT_EQ(g.mode, MODE_ARCADE);
    EXPECT_EQ(g.score[0], 640);
    EXPECT_EQ(g.best[MODE_ARCADE], hof_tables()[0].entries[0].score);
    // The saved game held 0 in this slot, so the 5 set above is overwritten by the load.
    EXPECT_EQ(g.best[0], 0);
    std::remove("autosave.tlvr");
}

TEST(PlayResult, SavesOnlyALeftSinglePlayerGame)
{
    struct Case {
        uint16_t mode;
        int result;
        FlowState next;
        bool saved;
    } cases[] = {
        {MODE_ARCADE, PLAY_SUSPEND, FLOW_MENU, true},
        {MODE_TACTIC, PLAY_SUSPEND, FLOW_MENU, true},
        {MODE_ARCADE, PLAY_DONE, FLOW_HOF_ENTRY, false},
        {MODE_TACTIC, PLAY_DONE, FLOW_HOF_ENTRY, false},
        {MODE_MULTI, PLAY_DONE, FLOW_MENU, false},
        {MODE_MULTI, PLAY_NEXT, FLOW_PLAY, false},
    };
    for (const Case &k : cases) {
        std::remove("autosave.tlvr");
        GameState g = test_game(k.mode);
        // Stopped beforehand, so a running game afterwards can only come from the call itself.
        g.running = 0;
        g.wins[0] = 2;
        EXPECT_EQ(flow_play_result(g, k.result), k.next);
        // A saved game is 116 bytes long; read_file gives an empty string when there is no file,
        // so size 0 means nothing was saved.
        EXPECT_EQ(read_file("autosave.tlvr").size(), k.saved ? 116u : 0u);
        EXPECT_EQ(g.running, k.result == PLAY_NEXT ? 1 : 0); // the next game is set up at once
        EXPECT_EQ(g.wins[0], 2);
    }
    std::remove("autosave.tlvr");
}

TEST(RefreshBest, TopOfEachTable)
{
    hof_load();
    hof_insert(MODE_TACTIC, 9100);
    GameState g{};
    // No table feeds slot 3, so its 33 must survive the refresh.
    g.best[3] = 33;
    EXPECT_EQ(refresh_best(g), 1);
    EXPECT_EQ(g.best[MODE_ARCADE], 7000);
    EXPECT_EQ(g.best[MODE_TACTIC], 9100);
    EXPECT_EQ(g.best[3], 33);
    hof_load();
}

TEST(WindowClose, SavesARunningSinglePlayerGame)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // the child keeps this working folder
    std::remove("autosave.tlvr");
    game_state = test_game(MODE_ARCADE, 3, 4);
    flow_state = FLOW_PLAY;
    // The call ends the process, so it runs in a forked child. Its changes to memory are lost to
    // this test, and only the file it writes can be checked.
    EXPECT_EXIT(flow_window_closed(), ::testing::ExitedWithCode(0), "");
    GameState loaded{};
    ASSERT_EQ(save_load(loaded), 1);
    EXPECT_EQ(loaded.players[0].x, 3);
    EXPECT_EQ(loaded.players[0].y, 4);
    std::remove("autosave.tlvr");

    // game_state still holds the running arcade game, so it is the menu state alone that prevents
    // a save here.
    flow_state = FLOW_MENU;
    EXPECT_EXIT(flow_window_closed(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_file("autosave.tlvr"), "");

    game_state = test_game(MODE_MULTI);
    flow_state = FLOW_PLAY;
    EXPECT_EXIT(flow_window_closed(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_file("autosave.tlvr"), "");
}

TEST(WindowClose, AFinishedGameStillReachesTheTables)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // the child keeps this working folder
    std::remove("hof.tlvr");
    hof_load();
    game_state = test_game(MODE_TACTIC);
    // A game that is over but whose play screen has not been left yet: its score has to be entered
    // as the window closes.
    game_state.running = 0;
    game_state.score[0] = 6500;
    flow_state = FLOW_PLAY;
    EXPECT_EXIT(flow_window_closed(), ::testing::ExitedWithCode(0), "");
    ASSERT_EQ(hof_load(), 1);
    // 6500 ranks second in the tactic table, read back from the file the child wrote.
    EXPECT_EQ(hof_tables()[1].entries[1].score, 6500);
    std::remove("hof.tlvr");
    hof_load();
}

static SeamHook entropy_hook{"plat_set_entropy", 0, false};
static Uint32 entropy_word;
static Uint32 start_clock() { return 23; } // the same start-up time every run
static Uint32 test_entropy()
{
    seam_hit(entropy_hook);
    return entropy_word;
}

// The first field's worth of draws after seeding as start-up does.
static std::vector<int> draws_after_seeding()
{
    EXPECT_EQ(seed_random(), 1);
    std::vector<int> draws;
    for (int i = 0; i < 40; i++)
        draws.push_back(random_below(4));
    return draws;
}

TEST(SeedRandom, StartsAlikeInTimeStillDealDifferentGames)
{
    // With the clock fixed, only the entropy source can make the two runs differ.
    plat_set_clock(start_clock);
    std::vector<int> first = draws_after_seeding();
    // Forty draws of four values leave 4 to the power of 40 possible sequences, so two independent
    // runs practically never match by chance.
    EXPECT_NE(draws_after_seeding(), first) << "the system's random source joins the clock";

    seam_rely(entropy_hook);
    plat_set_entropy(test_entropy);
    entropy_word = 0x5EED;
    std::vector<int> fixed = draws_after_seeding();
    EXPECT_EQ(draws_after_seeding(), fixed) << "the clock and the source fixed fix the seed";
    // One step away from the word before, which must be enough to change the draws.
    entropy_word = 0x5EEE;
    EXPECT_NE(draws_after_seeding(), fixed);
    seam_expect_called(entropy_hook);
    plat_set_entropy(nullptr);
    plat_set_clock(nullptr);
}
