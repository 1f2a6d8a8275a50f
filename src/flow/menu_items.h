// The main menu's items, top to bottom, as the menu draws them, the touch
// rules find them and the program entry acts on them.
#pragma once

enum {
    MENU_CONTINUE,
    MENU_NEW_ARCADE,
    MENU_NEW_TACTIC,
    MENU_MULTIPLAYER,
    MENU_HALL_OF_FAME,
    MENU_HELP,
    MENU_EXIT,
    MENU_ITEM_COUNT
};
