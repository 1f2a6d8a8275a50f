// The main menu: seven items over the splash picture, a wave-text highlight
// moved with the stick, a burst of sparks at each change.
#pragma once
#include <cstdint>

#include "rules/game_state.h"

constexpr int MENU_CONTINUE = 0;
constexpr int MENU_NEW_ARCADE = 1;
constexpr int MENU_NEW_TACTIC = 2;
constexpr int MENU_MULTIPLAYER = 3;
constexpr int MENU_HALL_OF_FAME = 4;
constexpr int MENU_HELP = 5;
constexpr int MENU_EXIT = 6;
constexpr int MENU_ITEM_COUNT = 7;

// Runs the menu until confirm; the GameState only carries the click sound.
int menu_run(GameState &g);
// Draws one frame of the menu with the given item highlighted.
void menu_draw(int16_t selection);
