// The main menu's items, top to bottom, as the menu draws them, the touch
// rules find them and the program entry acts on them.
#pragma once

constexpr int MENU_CONTINUE = 0;
constexpr int MENU_NEW_ARCADE = 1;
constexpr int MENU_NEW_TACTIC = 2;
constexpr int MENU_MULTIPLAYER = 3;
constexpr int MENU_HALL_OF_FAME = 4;
constexpr int MENU_HELP = 5;
constexpr int MENU_EXIT = 6;
constexpr int MENU_ITEM_COUNT = 7;
