/*
 * Resets the game record for play: new_match clears the wins and hands over to new_game, which
 * fills the field without players, then places them and sets it running.
 */
#include "game_setup.h"
#include "game_setup_internal.h"

#include "field_advance.h"

void new_match(GameState &g)
{
    g.wins[0] = 0;
    g.wins[1] = 0;
    new_game(g);
}

void new_game(GameState &g)
{
    g.tick_reload = TICK_START;
    g.tick = TICK_START;
    g.pattern = -1;
    g.pattern_row = -1;
    g.reserved = 0;
    g.score[0] = 0;
    g.score[1] = 0;
    g.message = MSG_NONE;
    g.scroll_count = 0;
    g.brooms = 1;
    g.running = 0; // the initial fill must carry no player
    fill_field(g, 3);
    place_players(g);
    g.running = 1;
}

void place_players(GameState &g)
{
    Player &p1 = g.players[0];
    p1.x = 0;
    p1.y = 0;
    for (int c = 0; c < FIELD_COLS; c++) {
        // The fill's first row has sunk from row 6 to row 4 with one gap in it, so a pair turns up
        // by the second column; p1 carries one of its elements and can enter it.
        if (g.field[c][4] != CELL_EMPTY) {
            p1.element = g.field[c][4] >> 4;
            break;
        }
    }
    g.field[0][0] = CELL_PLAYER;

    Player &p2 = g.players[1];
    p2.x = 4;
    p2.y = 0;
    for (int c = FIELD_COLS - 1; c >= 0; c--) {
        if (g.field[c][4] != CELL_EMPTY) {
            p2.element = g.field[c][4] & 15;
            break;
        }
    }
    g.field[4][0] = CELL_PLAYER;
}
