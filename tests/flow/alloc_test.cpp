// After start-up the game allocates nothing: every screen runs a few hundred
// frames, played through SDL's event queue on the dummy drivers, while a
// malloc of the test's own counts every allocation of the main thread, SDL's
// and the C library's included. A clock of the test's own makes the frames
// run without their 60 ms waits and hands in the scripted presses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "counting_malloc.h"
#include "work_folder.h"
#include "flow/game_flow.h"
#include "flow/game_flow_internal.h"
#include "flow/help_screen.h"
#include "flow/hof_screens.h"
#include "flow/menu.h"
#include "flow/play_loop.h"
#include "gfx/gfx.h"
#include "gfx/sequences.h"
#include "gfx/text.h"
#include "platform/platform.h"
#include "rules/game_setup.h"
#include "seam.h"

// Frames are counted where the screens hand them to the screen.
static SeamHook flip_hook = {"plat_flip", 0, false};
static long frames;
static bool count_frame(SDL_Surface *)
{
    seam_hit(flip_hook);
    frames++;
    return true;
}

namespace {

constexpr int MIN_FRAMES = 300;
constexpr Uint32 CLOCK_STEP_MS = 20;  // per reading of the clock
constexpr Uint32 EVENT_GAP_MS = 120; // between a press and its release
constexpr int DISPLAY_SCALE = 3;     // the desktop window under the dummy driver

// One scripted action: a key, or a click at a canvas point when key is SDLK_UNKNOWN.
struct Action {
    SDLKey key;
    int16_t x, y;
};

Action key(SDLKey k) { return {k, 0, 0}; }
Action click(int16_t x, int16_t y) { return {SDLK_UNKNOWN, x, y}; }

struct Script {
    const Action *actions;
    int count;
    int presses; // actions taken in turn; then the exit key, again and again
    SDLKey exit_key;
};

Script script;
int pressed;
bool release_next;
Action last;
Uint32 now, next_event;

void push_action(const Action &a, bool down)
{
    SDL_Event e = {};
    if (a.key == SDLK_UNKNOWN) {
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.type = e.type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = Uint16(a.x * 2 / 5 * DISPLAY_SCALE + 1);
        e.button.y = Uint16(a.y * 2 / 5 * DISPLAY_SCALE + 1);
    } else {
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.type = e.type;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = a.key;
        if (down && a.key >= 32 && a.key <= 126)
            e.key.keysym.unicode = Uint16(a.key);
    }
    SDL_PushEvent(&e);
}

void next_step()
{
    if (release_next) {
        push_action(last, false);
        release_next = false;
        return;
    }
    last = pressed < script.presses ? script.actions[pressed % script.count] : key(script.exit_key);
    pressed++;
    push_action(last, true);
    release_next = true;
}

SeamHook clock_hook = {"plat_get_ticks", 0, false};

// The start-up's steps as flow_start reported them: video, audio, splash.
std::string start_steps;
void note_step(FlowStartStep step) { start_steps += "vas"[step]; }

// The test's clock: each reading a little later; the player acts between readings.
Uint32 driver_clock()
{
    seam_hit(clock_hook);
    now += CLOCK_STEP_MS;
    if (script.actions && now >= next_event) {
        alloc_count_pause(true); // the player's own pushes are not the game's
        next_step();
        alloc_count_pause(false);
        next_event = now + EVENT_GAP_MS;
    }
    return now;
}

void play(const Action *actions, int count, int presses, SDLKey exit_key)
{
    seam_rely(clock_hook);
    seam_rely(flip_hook);
    script = Script{actions, count, presses, exit_key};
    pressed = 0;
    release_next = false;
    frames = 0;
}

std::string describe(const AllocCount &c)
{
    std::string out;
    for (int i = 0; i < c.callers_kept; i++) {
        Dl_info info{};
        char line[512];
        dladdr(c.callers[i], &info);
        snprintf(line, sizeof line, "\n  called from %p %s in %s", c.callers[i],
                 info.dli_sname ? info.dli_sname : "?", info.dli_fname ? info.dli_fname : "?");
        out += line;
    }
    return out;
}

class NoAllocation : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // A device that cannot open: the game goes on silent, as it does on
        // a machine without sound, and no sound server is asked.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/device.raw", 1);
        ASSERT_TRUE(work_folder_enter(work, "talvor-alloc"));
        std::filesystem::create_directory_symlink(TALVOR_DATA, "data");
        FILE *f = fopen("config.tlvr", "w");
        ASSERT_NE(f, nullptr);
        fputs("SOUND=1\nMUSIC=1\nFULLSCREEN=0\nTOUCH=1\n", f);
        fclose(f);
        plat_set_clock(driver_clock);
        plat_set_flip_hook(count_frame);
        flow_set_start_watch(note_step);
        ASSERT_EQ(flow_start(), 0);
        flow_set_start_watch(nullptr);
    }

    static void TearDownTestSuite()
    {
        EXPECT_TRUE(work_folder_leave(work));
    }

    void SetUp() override { alloc_count_start(); }

    void TearDown() override
    {
        seam_expect_called(clock_hook);
        seam_expect_called(flip_hook);
    }

    // The allocations since SetUp, none expected, and enough frames shown.
    void expect_none(const char *screen)
    {
        AllocCount c = alloc_count_stop();
        script.actions = nullptr;
        printf("%s: %ld frames, %ld allocations on the main thread, %ld on other threads\n", screen,
               frames, c.main_thread, c.other_threads);
        EXPECT_GE(frames, MIN_FRAMES) << screen;
        EXPECT_EQ(c.main_thread, 0) << screen << describe(c);
    }

    static WorkFolder work;
};

WorkFolder NoAllocation::work;

const Action MENU_ACTIONS[] = {key(SDLK_DOWN), key(SDLK_UP), key(SDLK_DOWN), key(SDLK_DOWN),
                               key(SDLK_UP), key(SDLK_UP), key(SDLK_RIGHT), key(SDLK_LEFT)};
const Action VIEW_ACTIONS[] = {key(SDLK_DOWN), key(SDLK_PAGEDOWN), key(SDLK_DOWN), click(400, 500),
                               key(SDLK_UP), key(SDLK_PAGEUP), click(400, 100), key(SDLK_RIGHT)};
// the clicks land on the keyboard's top row of digits
const Action NAME_ACTIONS[] = {key(SDLK_a), key(SDLK_z), key(SDLK_BACKSPACE), click(200, 325),
                               key(SDLK_SPACE), key(SDLK_7), click(260, 325), key(SDLK_q)};
const Action PLAY_ACTIONS[] = {key(SDLK_LEFT), key(SDLK_UP), key(SDLK_RIGHT), key(SDLK_DOWN),
                               key(SDLK_w), key(SDLK_d), key(SDLK_SPACE), click(300, 400),
                               key(SDLK_a), key(SDLK_s), click(730, 340), key(SDLK_RIGHT)};
constexpr int PRESSES = 250;

TEST_F(NoAllocation, MainMenu)
{
    play(MENU_ACTIONS, 8, PRESSES, SDLK_RETURN);
    int item = menu_run(game_state);
    expect_none("main menu");
    EXPECT_EQ(item, MENU_CONTINUE);
}

TEST_F(NoAllocation, HelpScreen)
{
    play(VIEW_ACTIONS, 8, PRESSES, SDLK_ESCAPE);
    help_run(game_state);
    expect_none("help");
}

TEST_F(NoAllocation, HallOfFameView)
{
    play(VIEW_ACTIONS, 8, PRESSES, SDLK_RETURN);
    hof_view_screen();
    expect_none("hall-of-fame view");
}

TEST_F(NoAllocation, NameEntry)
{
    game_state.mode = MODE_ARCADE;
    game_state.score[0] = 99999;
    play(NAME_ACTIONS, 8, PRESSES, SDLK_RETURN);
    hof_name_entry(game_state);
    expect_none("name entry");
}

const char *mode_name(uint16_t mode)
{
    return mode == MODE_ARCADE ? "Arcade" : mode == MODE_TACTIC ? "Tactic" : "TwoPlayers";
}

class NoAllocationInPlay : public NoAllocation, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(NoAllocationInPlay, PlayLoop)
{
    new_match(game_state);
    game_state.mode = GetParam();
    refresh_best(game_state);
    alloc_count_start(); // the setup is not play
    play(PLAY_ACTIONS, 12, PRESSES, SDLK_ESCAPE);
    // a finished two-player game is acknowledged with the broom: the match goes on as in the flow
    while (play_game(game_state) == PLAY_NEXT)
        new_game(game_state);
    expect_none(mode_name(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Modes, NoAllocationInPlay, ::testing::Values(MODE_ARCADE, MODE_TACTIC, MODE_MULTI),
                         [](const ::testing::TestParamInfo<uint16_t> &info) { return std::string(mode_name(info.param)); });

TEST_F(NoAllocation, StartUpReportsItsStepsInOrder) { EXPECT_EQ(start_steps, "vas"); }

// The translucent window is RLE-encoded by SDL at its first blit: start-up does that, not a game's first message.
TEST_F(NoAllocation, FirstMessageWindow)
{
    gfx_message_window(200, 200, "GAME OVER");
    frames = MIN_FRAMES; // one drawing, no frames
    expect_none("first message window");
}

TEST_F(NoAllocation, MilestoneMap)
{
    seam_rely(clock_hook);
    seam_rely(flip_hook);
    for (int k = 0; frames < MIN_FRAMES; k = (k + 1) % MILESTONE_COUNT) {
        int32_t milestone = MILESTONE_FIRST << k;
        gfx_milestone_map(milestone - 10, milestone);
    }
    expect_none("milestone map");
}

} // namespace
