/*
 * Draws the play screen from the game record and detects events by comparing that record with what
 * the previous call left in game_screen. A drawn frame goes from back to front: backdrop, field,
 * players, the parts of the mode, sparks, bonus text and finally the message. The comparisons need
 * the old scores and broom count, so these are overwritten only after the steps that read them.
 * Sparks and bonus text are handed to their own modules, which carry them on from frame to frame.
 */
#include "gfx/game_screen.h"
#include "gfx/game_screen_internal.h"

#include "gfx/backdrop.h"
#include "gfx/gfx.h"
#include "gfx/gfx_internal.h"
#include "gfx/particles.h"
#include "gfx/sequences.h"
#include "gfx/text.h"
#include "rules/random.h"

#include <cstdio>

// last_running starts at 1, since otherwise the first call would draw nothing.
GameScreenState game_screen = {1, 0, 0, {0, 0}, 0};

// A saved game is loaded unchecked, so an element number may lie outside the four pictures.
static void blit_element(int kind, int x, int y)
{
    if (kind >= 0 && kind < 4)
        blit_at(gfx.element[kind], x, y);
}

static bool is_timed(const GameState &g) { return g.mode != MODE_TACTIC; }

// Rows count upward from the bottom, so a higher row has a smaller y: row 2 from base 527 is at
// 399.
static int row_y(int base, int row) { return base - SCREEN_CELL_H * row; }

// Returns the y of row 0 for this frame and advances the shake, so it must be called once per
// drawn frame.
static int field_base_height(const GameState &g)
{
    if (!is_timed(g))
        return SCREEN_FIELD_BOTTOM;
    int32_t &shake = game_screen.shake;
    if (g.tick <= 1)
        shake = SCREEN_SHAKE;
    if (shake == 0)
        return SCREEN_FIELD_BOTTOM;
    int base = SCREEN_FIELD_BOTTOM + shake;
    // Flips the sign and shrinks the size by one: 4, -3, 2, -1, 0, so the field sits at 531, 524,
    // 529, 526 and then rests at 527.
    shake = (shake > 0 ? 1 : -1) - shake;
    return base;
}

// The cell values drawn as a pair, fewer than the rules' 1..253: a value
// between, only ever from a damaged saved game, is drawn as an empty cell.
constexpr uint16_t SCREEN_PAIR_FIRST = 1;
constexpr uint16_t SCREEN_PAIR_LAST = 199;

static void draw_cell(uint16_t v, int x, int y)
{
    if (v >= SCREEN_PAIR_FIRST && v <= SCREEN_PAIR_LAST) {
        // The high bits are the left element and the low four the right: 18 is 1 * 16 + 2, kind 1
        // at x and kind 2 at x + 48.
        blit_element(v >> 4, x, y);
        blit_element(v & 15, x + 48, y);
    } else if (v == CELL_BLOCK) {
        // Centres the block picture over the area of a pair, which is 48 pixels plus one element
        // wide; a larger picture overhangs evenly on both sides.
        int dx = floor_half(gfx.elementB->w - gfx.element[0]->w - 48);
        int dy = floor_half(gfx.elementB->h - gfx.element[0]->h);
        blit_at(gfx.elementB, x - dx, y - dy);
    }
}

static void draw_field(const GameState &g, int base, int left)
{
    for (int r = 0; r < FIELD_ROWS; r++)
        for (int c = 0; c < FIELD_COLS; c++)
            draw_cell(g.field[c][r], left + SCREEN_CELL_W * c, row_y(base, r));
}

// Cursor and carried element of player p; 1 when the player is on the field.
static bool draw_player(const GameState &g, int p)
{
    const Player &pl = g.players[p];
    int y = row_y(SCREEN_FIELD_BOTTOM, pl.y);
    // A negative row means the player is not on the field: row -1 would give 591, below 527.
    if (y > SCREEN_FIELD_BOTTOM)
        return false;
    blit_at(gfx.cursor[game_screen.cursor_frame], 32 + SCREEN_CELL_W * pl.x, y);
    blit_element(pl.element, 56 + SCREEN_CELL_W * pl.x, y);
    return true;
}

// Any change of score since the last drawn frame counts, a drop as well as a rise.
static void spawn_if_scored(const GameState &g, int p)
{
    const Player &pl = g.players[p];
    if (g.score[p] != game_screen.last_score[p])
        particles_spawn(int16_t(80 + SCREEN_CELL_W * pl.x), int16_t(row_y(SCREEN_FIELD_BOTTOM, pl.y)));
}

static void draw_first_player(const GameState &g)
{
    if (!draw_player(g, 0))
        return;
    spawn_if_scored(g, 0);
    if (g.score[0] != game_screen.last_score[0])
        gfx_milestone_map(game_screen.last_score[0], g.score[0]);
}

static void broom_bursts(const GameState &g)
{
    // Only a drop in the count means a broom was used; the sparks then fill the first player's
    // whole column.
    if (g.brooms >= game_screen.last_brooms)
        return;
    for (int r = 0; r < FIELD_ROWS; r++)
        particles_spawn(int16_t(SCREEN_CELL_W * g.players[0].x + 56), int16_t(row_y(SCREEN_FIELD_BOTTOM, r)));
}

static void draw_markers(const GameState &g)
{
    for (int p = 0; p < 2; p++) {
        const Player &pl = g.players[p];
        // A marker sits one cell above its cursor, 463 being 527 - 64, so it still shows at 527
        // for row -1, where the cursor does not.
        int y = 463 - SCREEN_CELL_H * pl.y;
        if (y < 528)
            blit_at(gfx.marker[p], 102 + SCREEN_CELL_W * pl.x, y);
    }
}

static void draw_number(int x, int y, const char *format, int value)
{
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    gfx_draw_text(int16_t(x), int16_t(y), text);
}

static void draw_time(const GameState &g)
{
    gfx_draw_text(683, 150, " TIME ");
    draw_number(683, 214, "%06d", g.tick);
}

static void draw_multi_parts(GameState &g)
{
    if (draw_player(g, 1))
        spawn_if_scored(g, 1);
    draw_markers(g);
    draw_time(g);
    draw_number(30, 28, "PLAYER-1 WINS: %d", g.wins[0]);
    draw_number(30, 68, "PLAYER-2 WINS: %d", g.wins[1]);
}

static void draw_tactic_parts(const GameState &g)
{
    for (int i = 0; i < g.moves_left; i++)
        blit_at(gfx.movecount, 690, 185 + gfx.movecount->h * i);
    gfx_draw_text(683, 150, "MOVES:");
    draw_number(30, 54, "SCORE : %d", g.score[0]);
    draw_number(330, 54, "BEST : %d", g.best[MODE_TACTIC]);
    draw_number(684, 545, "   %02d", g.brooms);
}

static void draw_arcade_parts(const GameState &g)
{
    draw_time(g);
    draw_number(30, 54, "SCORE : %d", g.score[0]);
    draw_number(330, 54, "BEST : %d", g.best[MODE_ARCADE]);
    draw_number(684, 330, "   %02d", g.brooms);
}

static void draw_message(GameState &g)
{
    char text[64];
    switch (g.message) {
    case MSG_P1_WINS: gfx_message_window(75, 210, "PLAYER-1 WINS THE GAME"); break;
    case MSG_P2_WINS: gfx_message_window(75, 210, "PLAYER-2 WINS THE GAME"); break;
    case MSG_BOTH_LOST: gfx_message_window(75, 210, "BOTH PLAYERS LOST THE GAME"); break;
    case MSG_GAME_OVER:
        std::snprintf(text, sizeof text, "GAME OVER, SCORE : %d", int(g.score[0]));
        gfx_message_window(75, 210, text);
        break;
    case MSG_NEW_BEST:
        // best has no entry for modes from BEST_SLOTS up, so those print 0 instead of reading past
        // the array.
        std::snprintf(text, sizeof text, "CONGRATULATIONS, BEST RESULT : %d",
                      int(g.mode < BEST_SLOTS ? g.best[g.mode] : 0));
        gfx_message_window(75, 210, text);
        break;
    default:
        if (g.message >= MSG_COMBO) {
            const Player &pl = g.players[0];
            bonus_text_start(g.message, int16_t(32 + SCREEN_CELL_W * pl.x),
                             int16_t(row_y(SCREEN_FIELD_BOTTOM, pl.y)));
            // Cleared so that the bonus text starts once; the window messages above stay set and
            // are redrawn with every drawn frame.
            g.message = MSG_NONE;
        }
    }
}

static void draw_frame(GameState &g)
{
    // Modes 1 to 3 map to backgrounds 0 to 2; the check keeps another mode from indexing outside
    // the array.
    if (g.mode >= MODE_ARCADE && g.mode <= MODE_MULTI)
        gfx_draw_backdrop(gfx.background[g.mode - 1]);
    int base = field_base_height(g);
    int j = random_below(3);
    // When time runs short the field jitters sideways between 31 and 33; only the cells move, not
    // the cursors.
    int left = is_timed(g) && g.tick <= TICK_WARN ? 33 - j : SCREEN_FIELD_LEFT;
    if (g.tick % 3 == 0)
        game_screen.cursor_frame = int16_t(1 - game_screen.cursor_frame);
    draw_field(g, base, left);
    draw_first_player(g);
    broom_bursts(g);
    if (g.mode == MODE_MULTI)
        draw_multi_parts(g);
    else if (g.mode == MODE_TACTIC)
        draw_tactic_parts(g);
    else if (g.mode == MODE_ARCADE)
        draw_arcade_parts(g);
    // Drawn before they move, so a new burst first shows at its starting point.
    particles_draw();
    particles_update();
    bonus_text_step();
    bonus_text_draw();
    game_screen.last_score[0] = g.score[0];
    game_screen.last_score[1] = g.score[1];
    draw_message(g);
}

void draw_game_screen(GameState &g)
{
    // Tests the previous call's value, so the frame in which the game ends is still drawn, with
    // its closing message; later calls leave the canvas as it is.
    if (game_screen.last_running == 1)
        draw_frame(g);
    game_screen.last_running = g.running;
    game_screen.last_brooms = g.brooms;
}
