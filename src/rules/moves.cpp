/*
 * Moves a player by one cell and rates what the move did to the first player's score. The four
 * directions share move_to, which reports 1 or 0; the caller hands that result to rate_move with
 * the score from before the move. combo_count carries the streak from one rating to the next.
 */
#include "moves.h"
#include "moves_internal.h"

uint16_t combo_count = 0;

static int move_to(GameState &g, int p, int dx, int dy)
{
    Player &pl = g.players[p];
    int x = pl.x + dx;
    int y = pl.y + dy;
    if (x < 0 || x >= FIELD_COLS || y < 0 || y >= FIELD_ROWS)
        return 0;
    if (pl.x < 0 || pl.x >= FIELD_COLS || pl.y < 0 || pl.y >= FIELD_ROWS)
        return 0; // a crushed player has no cell to leave
    // The old cell is emptied and the position changed only once enter_cell accepts, so a refusal
    // leaves both as they were.
    if (!enter_cell(g, x, y, p))
        return 0;
    g.field[pl.x][pl.y] = CELL_EMPTY;
    pl.x = int16_t(x);
    pl.y = int16_t(y);
    return 1;
}

int move_up(GameState &g, int p) { return move_to(g, p, 0, 1); }
int move_down(GameState &g, int p) { return move_to(g, p, 0, -1); }
int move_left(GameState &g, int p) { return move_to(g, p, -1, 0); }
int move_right(GameState &g, int p) { return move_to(g, p, 1, 0); }

int field_mastered(const GameState &g)
{
    for (int c = 0; c < FIELD_COLS; c++)
        for (int r = 0; r < FIELD_ROWS; r++)
            if (cell_is_pair(g.field[c][r]))
                return 0;
    return 1;
}

void rate_move(GameState &g, int32_t score_before, int result)
{
    if (!result) {
        combo_count = 0;
        g.sound_flags |= SFX_CLICK;
        return;
    }
    if (g.score[0] == score_before) {
        combo_count = 0;
        return;
    }
    // The third scoring move in a row adds 10, the fourth 20, the fifth 40; later ones add nothing
    // until the streak restarts.
    if (g.score[0] > score_before) {
        combo_count++;
        if (combo_count == 3) {
            add_score(g.score[0], 10);
            g.message = MSG_COMBO;
        } else if (combo_count == 4) {
            add_score(g.score[0], 20);
            g.message = MSG_BIG_COMBO;
        } else if (combo_count == 5) {
            add_score(g.score[0], 40);
            g.message = MSG_MEGA_COMBO;
        }
    }
    // The score must have risen too, or each plain step on a field without pairs would earn the
    // 100. This message replaces a combo message set above.
    if (field_mastered(g) && g.score[0] > score_before) {
        add_score(g.score[0], 100);
        g.message = MSG_FIELD_MASTERED;
    }
    if (g.score[0] > score_before)
        g.sound_flags |= SFX_SCORE;
}

void sweep_column(GameState &g)
{
    if (g.brooms < 1)
        return;
    int x = g.players[0].x;
    if (x >= 0 && x < FIELD_COLS)
        for (int r = 0; r < FIELD_ROWS; r++)
            if (g.field[x][r] != CELL_PLAYER)
                g.field[x][r] = CELL_EMPTY;
    g.sound_flags |= SFX_BROOM;
    g.brooms--;
}
