// The touch rules: a pending touch (a tap or a mouse click, in canvas pixels)
// turned into the flags each screen already understands. A screen acts only
// when a touch is pending and TOUCH is exactly 1, and then clears it. A
// touch step belongs right after inp_poll, before the flags are taken.
#pragma once
#include <cstdint>

#include "rules/game_state.h"

// Play screen: a direction toward the touch, back, or the broom of the mode.
void touch_play(const GameState &g);
// Help and hall-of-fame views: close confirms, the upper half pages up, the lower down.
void touch_view();
// Main menu: highlights the touched item, or chooses it when it already is.
void touch_menu(int16_t &selection);
// Name entry: the key under the touch of a keyboard picture at (185, top) of w x h.
void touch_keyboard(int top, int w, int h);
