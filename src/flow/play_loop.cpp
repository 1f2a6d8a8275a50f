#include "flow/play_loop.h"
#include "flow/play_loop_internal.h"

#include "audio/audio.h"
#include "flow/frame_clock.h"
#include "flow/touch.h"
#include "gfx/game_screen.h"
#include "gfx/gfx.h"
#include "gfx/present.h"
#include "input/input.h"
#include "platform/platform.h"
#include "rules/game_step.h"
#include "rules/moves.h"

// Acknowledging the end of a game: the next game of a match, or leaving.
static bool acknowledge(const GameState &g, int &result)
{
    if (g.running == 1)
        return false; // nothing to acknowledge while the game runs
    result = g.mode == MODE_MULTI ? PLAY_NEXT : PLAY_DONE;
    return true;
}

bool play_take_command(GameState &g, int &result)
{
    bool multi = g.mode == MODE_MULTI;
    if (inp_take_confirm())
        return acknowledge(g, result);
    if (inp_take_back()) {
        result = (!multi && g.running == 1) ? PLAY_SUSPEND : PLAY_DONE;
        return true;
    }
    if (inp_take_broom()) {
        if (multi)
            return acknowledge(g, result);
        sweep_column(g); // also after the game is over
    }
    return false;
}

// Each player's flags by direction, as the rules name them.
typedef int (*TakeFlag)();
static const TakeFlag FIRST_PLAYER_TAKES[] = {nullptr, inp_take_left, inp_take_right, inp_take_up, inp_take_down};
static const TakeFlag SECOND_PLAYER_TAKES[] = {nullptr, inp_take_left2, inp_take_right2, inp_take_up2,
                                               inp_take_down2};

// The rules judge copies of the flags; only what they took is lowered in the input.
void play_step(GameState &g)
{
    const InputState &in = inp_state();
    DirectionFlags p1{in.left, in.right, in.up, in.down};
    DirectionFlags p2{in.left2, in.right2, in.up2, in.down2};
    StepTaken taken = game_step(g, p1, p2);
    if (taken.first != DIR_NONE)
        FIRST_PLAYER_TAKES[taken.first]();
    if (taken.second != DIR_NONE)
        SECOND_PLAYER_TAKES[taken.second]();
}

int play_game(GameState &g)
{
    plat_set_two_player(g.mode == MODE_MULTI);
    inp_reset();
    int result = PLAY_DONE;
    bool leave = false;
    while (!leave) {
        Uint32 t0 = plat_get_ticks();
        g.sound_flags = 0;
        inp_poll();
        touch_play(g);
        // leaving takes effect after this frame's step, drawing and sounds
        leave = play_take_command(g, result);
        if (g.running == 1)
            play_step(g);
        draw_game_screen(g);
        gfx_present();
        snd_play_flags(g);
        mus_rotate();
        frame_wait(t0);
    }
    plat_set_two_player(false);
    return result;
}
