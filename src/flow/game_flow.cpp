#include "flow/game_flow.h"

#include <cstdlib>

#include "audio/audio.h"
#include "flow/game_flow_internal.h"
#include "flow/help_screen.h"
#include "flow/hof_screens.h"
#include "flow/menu.h"
#include "flow/play_loop.h"
#include "gfx/gfx.h"
#include "gfx/pictures.h"
#include "gfx/sequences.h"
#include "input/input.h"
#include "persist/hall_of_fame.h"
#include "persist/saved_game.h"
#include "persist/settings.h"
#include "platform/platform.h"
#include "rules/game_setup.h"
#include "rules/random.h"

GameState game_state;
FlowState flow_state = FLOW_MENU;

int seed_random()
{
    std::atexit(SDL_Quit);
    // The clock alone repeats: a device that starts alike each time, or a
    // page whose clock starts at 0, would deal the same few games.
    random_seed(plat_get_ticks() ^ plat_entropy());
    return 1;
}

int refresh_best(GameState &g)
{
    HofTable *tables = hof_tables();
    g.best[MODE_ARCADE] = tables[0].entries[0].score;
    g.best[MODE_TACTIC] = tables[1].entries[0].score;
    return 1;
}

// Stores what a closed window would keep, and goes on as before (a browser
// page hidden or left, which may come back).
static void flow_store_as_closed();
// Saves what the end of the program must not lose (a closed window, a lost
// display, a power-off) and returns: the platform ends the program.
static void flow_save_on_close();
// A finished game's score already placed in its table by a page left during its end.
static bool score_stored;

static FlowStartWatch start_watch;

void flow_set_start_watch(FlowStartWatch watch) { start_watch = watch; }

static void step_done(FlowStartStep step)
{
    if (start_watch)
        start_watch(step);
}

int flow_start()
{
    cfg_load();
    hof_load();
    if (plat_check_display() != 1 || gfx_init() != 1)
        return -1;
    inp_open_joystick(); // the last part of the video start-up
    step_done(FLOW_VIDEO_UP);
    plat_catch_signals();
    if (seed_random() != 1)
        return -2;
    if (inp_reset() != 1)
        return -3;
    if (snd_init() != 1)
        return -4;
    step_done(FLOW_AUDIO_UP);
    plat_set_quit_hook(flow_save_on_close);
    plat_set_save_hook(flow_store_as_closed);
    gfx_splash();
    inp_drop_pending(); // nothing pressed during the logo reaches the menu
    step_done(FLOW_SPLASH_DONE);
    return 0;
}

FlowState flow_menu_choice(GameState &g, int item)
{
    switch (item) {
    case MENU_CONTINUE:
        if (!save_load(g))
            return FLOW_MENU;
        refresh_best(g);
        return FLOW_PLAY;
    case MENU_NEW_ARCADE:
    case MENU_NEW_TACTIC:
        new_match(g);
        g.mode = item == MENU_NEW_ARCADE ? MODE_ARCADE : MODE_TACTIC;
        refresh_best(g);
        return FLOW_PLAY;
    case MENU_MULTIPLAYER:
        new_match(g);
        g.mode = MODE_MULTI;
        return FLOW_PLAY;
    case MENU_HALL_OF_FAME: return FLOW_HOF_VIEW;
    case MENU_HELP: return FLOW_HELP;
    case MENU_EXIT: return FLOW_EXIT;
    default: return FLOW_MENU;
    }
}

FlowState flow_play_result(GameState &g, int result)
{
    bool multi = g.mode == MODE_MULTI;
    if (result == PLAY_SUSPEND && !multi) {
        save_write(g);
        return FLOW_MENU;
    }
    if (result == PLAY_NEXT && multi) {
        new_game(g);
        return FLOW_PLAY;
    }
    return multi ? FLOW_MENU : FLOW_HOF_ENTRY;
}

void flow_screen_loop(GameState &g)
{
    FlowState state = FLOW_MENU;
    while (state != FLOW_EXIT) {
        flow_state = state;
        switch (state) {
        case FLOW_MENU:
            mus_play(MENU_TRACK);
            state = flow_menu_choice(g, menu_run(g));
            break;
        case FLOW_PLAY:
            score_stored = false;
            mus_play(int16_t(random_below(7)));
            state = flow_play_result(g, play_game(g));
            break;
        case FLOW_HELP:
            help_run(g);
            state = FLOW_MENU;
            break;
        case FLOW_HOF_ENTRY:
            hof_name_entry(g, score_stored);
            score_stored = false;
            hof_save();
            state = FLOW_HOF_VIEW;
            break;
        case FLOW_HOF_VIEW:
            hof_view_screen();
            state = FLOW_MENU;
            break;
        case FLOW_EXIT: break;
        }
    }
}

static void flow_store_as_closed()
{
    GameState &g = game_state;
    bool single = g.mode == MODE_ARCADE || g.mode == MODE_TACTIC;
    if (flow_state == FLOW_PLAY && single) {
        if (g.running == 1) {
            save_write(g); // exactly what back would have done
        } else if (!score_stored) {
            hof_insert(g.mode, g.score[0]); // the name entry names this entry later
            hof_save();
            score_stored = true;
        }
    } else if (flow_state == FLOW_HOF_ENTRY) {
        hof_name_entry_store();
    }
}

void flow_window_closed()
{
    flow_save_on_close();
    std::exit(0);
}

static void flow_save_on_close()
{
    flow_store_as_closed();
    if (flow_state == FLOW_HOF_ENTRY)
        hof_name_entry_close(); // the name as stored, caret removed
}
