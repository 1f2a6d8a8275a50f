/*
 * Decides whether a cell admits a player, and swaps the carried element when a pair is taken.
 */
#include "game_state.h"

int enter_cell(GameState &g, int x, int y, int p)
{
    uint16_t &cell = g.field[x][y];
    Player &pl = g.players[p];
    if (cell == CELL_EMPTY) {
        cell = CELL_PLAYER;
        return 1;
    }
    int high = cell >> 4;
    int low = cell & 15;
    // Pair 33 holds 2 and 1: a carried 2 becomes 1.
    if (high == pl.element)
        pl.element = int16_t(low);
    else if (low == pl.element)
        pl.element = int16_t(high);
    else
        return 0; // blocks, players and pairs without the carried element
    add_score(g.score[p], 10);
    cell = CELL_PLAYER;
    return 1;
}
