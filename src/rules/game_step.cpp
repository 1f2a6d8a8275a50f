/*
 * Runs one frame for the mode in g: a raised direction flag becomes a move, the move may change
 * the score, and the field advances once its interval or move budget runs out. Arcade and
 * two-player games share timed_countdown, while the tactic step counts moves; both ways lead to
 * step_advance, which also settles the end of the game. Moves come before the advance, so one
 * taken on an interval's last frame still acts on the field as it stood.
 */
#include "game_step.h"
#include "game_step_internal.h"

#include "field_advance.h"
#include "moves.h"

Direction take_direction(DirectionFlags &f)
{
    int8_t *in_order[] = {&f.left, &f.right, &f.up, &f.down}; // as DIR_LEFT .. DIR_DOWN
    for (int i = 0; i < 4; i++) {
        // Only the value 1 counts as raised. With left and up both at 1, this call returns
        // DIR_LEFT and a second call DIR_UP.
        if (*in_order[i] == 1) {
            *in_order[i] = 0;
            return Direction(DIR_LEFT + i);
        }
    }
    return DIR_NONE;
}

static int make_move(GameState &g, int p, Direction d)
{
    switch (d) {
    case DIR_LEFT: return move_left(g, p);
    case DIR_RIGHT: return move_right(g, p);
    case DIR_UP: return move_up(g, p);
    case DIR_DOWN: return move_down(g, p);
    default: return 0;
    }
}

static void end_single_game(GameState &g)
{
    int32_t &best = g.best[g.mode < BEST_SLOTS ? g.mode : 0];
    // Equalling the best score does not replace it and ends with MSG_GAME_OVER.
    if (g.score[0] > best) {
        best = g.score[0];
        g.message = MSG_NEW_BEST;
    } else {
        g.message = MSG_GAME_OVER;
    }
}

static void end_multi_game(GameState &g)
{
    // A y of -1 marks a lost player; if neither has it, wins and message stay untouched.
    bool first_lost = g.players[0].y == -1;
    bool second_lost = g.players[1].y == -1;
    if (first_lost && second_lost) {
        g.message = MSG_BOTH_LOST;
    } else if (first_lost) {
        add_score(g.wins[1], 1);
        g.message = MSG_P2_WINS;
    } else if (second_lost) {
        add_score(g.wins[0], 1);
        g.message = MSG_P1_WINS;
    }
}

// Advances the field during play and sets up the next interval.
static void step_advance(GameState &g)
{
    int r = advance_field(g);
    g.running = int8_t(r);
    if (r == 0) {
        if (g.mode == MODE_MULTI)
            end_multi_game(g);
        else
            end_single_game(g);
    }
    g.sound_flags |= SFX_SCROLL;
    g.tick = g.tick_reload;
    update_speed(g);
}

// The timed modes warn once per interval, when tick is about to fall from TICK_WARN.
static void timed_countdown(GameState &g)
{
    if (g.tick == TICK_WARN && g.score[0] < TICK_FAST_SCORE)
        g.sound_flags |= SFX_WARN;
    g.tick--;
    // A tick of 30 reaches 0, and so the advance, on the 30th call.
    if (g.tick > 0)
        return;
    step_advance(g);
}

Direction arcade_step(GameState &g, DirectionFlags &p1)
{
    int32_t s0 = g.score[0];
    Direction d = take_direction(p1);
    if (d != DIR_NONE)
        rate_move(g, s0, make_move(g, 0, d));
    timed_countdown(g);
    return d;
}

Direction tactic_step(GameState &g, DirectionFlags &p1)
{
    int32_t s0 = g.score[0];
    Direction d = take_direction(p1);
    if (d != DIR_NONE) {
        rate_move(g, s0, make_move(g, 0, d));
        g.moves_left--; // refused moves cost the budget too
    }
    if (g.moves_left < 1) {
        // The new budget follows pattern_row as it stands before the advance.
        g.moves_left = g.pattern_row >= 0 ? MOVES_WITH_PATTERN : MOVES_PLAIN;
        step_advance(g);
    }
    // Here tick only cycles: reaching 0 refills it without advancing the field.
    g.tick--;
    if (g.tick <= 0)
        g.tick = g.tick_reload;
    return d;
}

static Direction multi_player_move(GameState &g, int p, DirectionFlags &flags)
{
    int32_t before = g.score[p];
    Direction d = take_direction(flags);
    if (d == DIR_NONE)
        return d;
    // rate_move is not used here, so two-player moves neither build nor break a combo.
    if (!make_move(g, p, d))
        g.sound_flags |= SFX_CLICK;
    else if (g.score[p] > before)
        g.sound_flags |= SFX_SCORE;
    return d;
}

StepTaken multi_step(GameState &g, DirectionFlags &p1, DirectionFlags &p2)
{
    StepTaken taken;
    taken.first = multi_player_move(g, 0, p1);
    taken.second = multi_player_move(g, 1, p2);
    timed_countdown(g);
    return taken;
}

StepTaken game_step(GameState &g, DirectionFlags &p1, DirectionFlags &p2)
{
    switch (g.mode) {
    case MODE_ARCADE: return {arcade_step(g, p1), DIR_NONE};
    case MODE_TACTIC: return {tactic_step(g, p1), DIR_NONE};
    case MODE_MULTI: return multi_step(g, p1, p2);
    default: return {DIR_NONE, DIR_NONE};
    }
}
