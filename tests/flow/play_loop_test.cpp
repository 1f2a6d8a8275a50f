/*
 * Checks how one frame of play consumes the input flags. The tests raise flags in the shared input
 * state, call play_take_command or play_step on a small game, and then look at the game and at the
 * flags still raised. inp_reset comes first in each case because that state outlives a test.
 */
#include "flow/play_loop.h"
#include "flow/play_loop_internal.h"
#include "flow_fixture.h"
#include "input/input.h"

TEST(PlayCommand, ConfirmBackAndBroomByModeAndState)
{
    struct Case {
        uint16_t mode;
        bool running;
        // A pointer to the flag to raise, so one loop can drive all three commands.
        int8_t InputState::*flag;
        bool leave;
        int result;
        bool swept;
    } cases[] = {
        {MODE_ARCADE, true, &InputState::confirm, false, 0, false},
        {MODE_ARCADE, false, &InputState::confirm, true, PLAY_DONE, false},
        {MODE_ARCADE, true, &InputState::back, true, PLAY_SUSPEND, false},
        {MODE_TACTIC, false, &InputState::back, true, PLAY_DONE, false},
        {MODE_TACTIC, true, &InputState::broom, false, 0, true},
        {MODE_ARCADE, false, &InputState::broom, false, 0, true},
        {MODE_MULTI, true, &InputState::confirm, false, 0, false},
        {MODE_MULTI, false, &InputState::confirm, true, PLAY_NEXT, false},
        {MODE_MULTI, true, &InputState::back, true, PLAY_DONE, false},
        {MODE_MULTI, false, &InputState::back, true, PLAY_DONE, false},
        {MODE_MULTI, true, &InputState::broom, false, 0, false},
        {MODE_MULTI, false, &InputState::broom, true, PLAY_NEXT, false},
    };
    for (const Case &k : cases) {
        GameState g = test_game(k.mode);
        g.running = k.running ? 1 : 0;
        // A lone block shows whether the broom swept: it turns empty and the one broom is spent,
        // or both stay as they were.
        g.field[2][5] = CELL_BLOCK;
        inp_reset();
        inp_state().*k.flag = 1;
        int result = 0;
        EXPECT_EQ(play_take_command(g, result), k.leave);
        EXPECT_EQ(result, k.result);
        EXPECT_EQ(g.field[2][5], k.swept ? CELL_EMPTY : CELL_BLOCK);
        EXPECT_EQ(g.brooms, k.swept ? 0 : 1);
    }
}

TEST(PlayCommand, OneOfTheThreeAFrameConfirmFirst)
{
    GameState g = test_game(MODE_ARCADE);
    inp_reset();
    inp_state().confirm = 1;
    inp_state().back = 1;
    inp_state().broom = 1;
    int result = -1;
    // The call clears confirm but leaves back and broom raised, so the second call finds back and
    // suspends.
    EXPECT_FALSE(play_take_command(g, result)); // confirm is taken and ignored while running
    EXPECT_EQ(inp_state().back, 1);
    EXPECT_TRUE(play_take_command(g, result));
    EXPECT_EQ(result, PLAY_SUSPEND);
    EXPECT_EQ(inp_state().broom, 1);
}

TEST(PlayStep, TakesOneDirectionPerPlayerAndKeepsTheRest)
{
    GameState g = test_game(MODE_MULTI, 1, 1);
    inp_reset();
    InputState &in = inp_state();
    in.left = in.up = 1;
    in.up2 = in.down2 = 1;
    // From (1, 1) left wins over up and x becomes 0, while up waits for a later step. The second
    // player starts at (4, 0), so up2 raises y to 1 and down2 waits.
    play_step(g);
    EXPECT_EQ(g.players[0].x, 0);
    EXPECT_EQ(g.players[1].y, 1);
    EXPECT_EQ(in.left, 0);
    EXPECT_EQ(in.up, 1);
    EXPECT_EQ(in.up2, 0);
    EXPECT_EQ(in.down2, 1);

    GameState single = test_game(MODE_ARCADE, 1, 1);
    inp_reset();
    in.left2 = 1;
    play_step(single);
    EXPECT_EQ(in.left2, 1); // nobody takes the second player's keys in a single-player game
}
