#include "flow/help_screen.h"

#include <cstring>

#include "audio/audio.h"
#include "flow/help_screen_internal.h"
#include "flow/touch.h"
#include "gfx/backdrop.h"
#include "gfx/gfx.h"
#include "gfx/present.h"
#include "gfx/text.h"
#include "input/input.h"
#include "platform/platform.h"

void help_scroll(GameState &g, int16_t &top)
{
    int step = 0;
    if (inp_take_left() || inp_take_up())
        step = -1;
    else if (inp_take_right() || inp_take_down())
        step = 1;
    else if (inp_take_page_up())
        step = -HELP_PAGE_STEP;
    else if (inp_take_page_down())
        step = HELP_PAGE_STEP;
    if (step == 0)
        return;
    top = int16_t(top + step);
    g.sound_flags |= SFX_CLICK; // also when the bounds hold the view
}

// Draws one slot centred on column 408 by its stored length; the line
// ending counts for the position but leaves no mark.
static void draw_help_line(const char *slot, int16_t y)
{
    char text[HELP_LINE_SIZE];
    size_t length = strnlen(slot, HELP_LINE_SIZE - 1);
    std::memcpy(text, slot, length);
    size_t shown = length;
    while (shown > 0 && (text[shown - 1] == '\n' || text[shown - 1] == '\r'))
        shown--;
    text[shown] = '\0';
    gfx_draw_text(int16_t(408 - 8 * int(length)), y, text);
}

void help_draw(int16_t &top)
{
    gfx_draw_backdrop(gfx.help);
    int count = help_text.line_count;
    // A text shorter than the view shows from its top; never a negative slot.
    if (top > count - HELP_VISIBLE_LINES)
        top = int16_t(count - HELP_VISIBLE_LINES);
    if (top < 0)
        top = 0;
    for (int i = 0; i < HELP_VISIBLE_LINES && top + i < count; i++)
        draw_help_line(help_text.lines + (top + i) * HELP_LINE_SIZE, int16_t(7 + 30 * i));
}

void help_run(GameState &g)
{
    int16_t top = 0;
    inp_reset();
    for (;;) {
        inp_poll();
        touch_view();
        help_scroll(g, top);
        help_draw(top);
        gfx_present();
        snd_play_flags(g);
        plat_delay(1); // this screen is paced by one short sleep, not the clock
        if (inp_take_confirm() || inp_take_back())
            return;
    }
}
