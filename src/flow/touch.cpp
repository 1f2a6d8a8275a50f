#include "flow/touch.h"

#include <cstdlib>

#include "flow/menu_items.h"
#include "input/input.h"
#include "persist/settings.h"

struct TouchRect {
    int16_t x1, y1, x2, y2; // inclusive on all four edges
};

static const TouchRect TOUCH_FIELD = {18, 128, 656, 588};
static const TouchRect TOUCH_CLOSE = {715, 0, 800, 40};
static const TouchRect TOUCH_BROOM_ARCADE = {680, 310, 780, 380};
static const TouchRect TOUCH_BROOM_TACTIC = {680, 515, 780, 580};
static const TouchRect TOUCH_MENU_ITEMS[MENU_ITEM_COUNT] = {
    {183, 290, 475, 314}, {210, 323, 450, 348}, {209, 361, 450, 386}, {241, 395, 420, 420},
    {232, 430, 426, 457}, {296, 468, 364, 492}, {295, 503, 362, 528},
};
// The on-screen keyboard, four rows of ten: 'e' is enter, 'b' erase.
static const char TOUCH_KEYBOARD_LAYOUT[41] = "1234567890QWERTYUIOPASDFGHJKLeZXCVBNM  b";

static bool touch_inside(const TouchRect &r, int x, int y)
{
    return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
}

static bool touch_take(int16_t &x, int16_t &y)
{
    InputState &in = inp_state();
    if (in.touch_pending != 1 || cfg_touch() != 1)
        return false; // with TOUCH off the touch stays pending
    in.touch_pending = 0;
    x = in.touch_x;
    y = in.touch_y;
    return true;
}

void touch_play(const GameState &g)
{
    int16_t x, y;
    if (!touch_take(x, y))
        return;
    InputState &in = inp_state();
    if (touch_inside(TOUCH_FIELD, x, y)) {
        int cx = 128 * g.players[0].x + 96;
        int cy = 559 - 64 * g.players[0].y;
        if (std::abs(cx - x) > std::abs(cy - y)) {
            if (x < cx)
                in.left = 1;
            else
                in.right = 1;
        } else if (y < cy) {
            in.up = 1;
        } else {
            in.down = 1;
        }
    } else if (touch_inside(TOUCH_CLOSE, x, y)) {
        in.back = 1;
    } else if ((g.mode == MODE_ARCADE && touch_inside(TOUCH_BROOM_ARCADE, x, y)) ||
               (g.mode == MODE_TACTIC && touch_inside(TOUCH_BROOM_TACTIC, x, y))) {
        in.broom = 1;
    }
}

void touch_view()
{
    int16_t x, y;
    if (!touch_take(x, y))
        return;
    InputState &in = inp_state();
    if (touch_inside(TOUCH_CLOSE, x, y))
        in.confirm = 1;
    else if (y < 300)
        in.page_up = 1;
    else if (y > 300)
        in.page_down = 1;
}

void touch_menu(int16_t &selection)
{
    int16_t x, y;
    if (!touch_take(x, y))
        return;
    for (int i = 0; i < MENU_ITEM_COUNT; i++) {
        if (!touch_inside(TOUCH_MENU_ITEMS[i], x, y))
            continue;
        if (selection == i)
            inp_state().confirm = 1;
        else
            selection = int16_t(i);
        return;
    }
}

void touch_keyboard(int top, int w, int h)
{
    int16_t x, y;
    if (!touch_take(x, y) || w <= 0 || h <= 0)
        return;
    int column = 10 * (x - 185) / w;
    int row = 4 * (y - top) / h;
    // Division truncates toward zero, so a touch just left of or above the
    // picture still counts for its first column or row: this is how it behaves.
    if (column < 0 || column > 9 || row < 0 || row > 3)
        return;
    char key = TOUCH_KEYBOARD_LAYOUT[row * 10 + column];
    InputState &in = inp_state();
    if (key == 'e')
        in.confirm = 1;
    else if (key == 'b')
        in.erase = 1;
    else
        inp_type_char(int8_t(key)); // behind the letters typed before it, never over one
}
