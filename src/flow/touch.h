// The touch rules: a pending touch (a tap or a mouse click, in canvas pixels)
// turned into the flags each screen already understands. A screen acts only
// when a touch is pending and TOUCH is exactly 1, and then clears it. A
// touch step belongs right after inp_poll, before the flags are taken.
#pragma once
#include <cstdint>

#include "flow/menu_items.h"
#include "rules/game_state.h"

struct TouchRect {
    int16_t x1, y1, x2, y2; // inclusive on all four edges
};

extern const TouchRect TOUCH_FIELD;
extern const TouchRect TOUCH_CLOSE;
extern const TouchRect TOUCH_BROOM_ARCADE;
extern const TouchRect TOUCH_BROOM_TACTIC;
extern const TouchRect TOUCH_MENU_ITEMS[MENU_ITEM_COUNT];
// The on-screen keyboard, four rows of ten: 'e' is enter, 'b' erase.
extern const char TOUCH_KEYBOARD_LAYOUT[41];

// Play screen: a direction toward the touch, back, or the broom of the mode.
void touch_play(const GameState &g);
// Help and hall-of-fame views: close confirms, the upper half pages up, the lower down.
void touch_view();
// Main menu: highlights the touched item, or chooses it when it already is.
void touch_menu(int16_t &selection);
// Name entry: the key under the touch of a keyboard picture at (185, top) of w x h.
void touch_keyboard(int top, int w, int h);
