/*
 * Runs the main menu as a loop of frames: poll the input, let a touch and then the stick change
 * the selection, draw, present and play the sounds raised. The selection belongs to the loop, is
 * passed by reference to whatever moves it, and starts at the first item on each visit. Taking a
 * confirm ends the loop and returns the item's index.
 */
#include "flow/menu.h"

#include <cstdio>
#include <cstring>

#include "audio/audio.h"
#include "flow/frame_clock.h"
#include "flow/touch.h"
#include "gfx/backdrop.h"
#include "gfx/gfx.h"
#include "gfx/particles.h"
#include "gfx/present.h"
#include "gfx/text.h"
#include "input/input.h"
#include "platform/platform.h"

static const char *const menu_items[MENU_ITEM_COUNT] = {
    "CONTINUE LAST GAME", "NEW ARCADE GAME", "NEW TACTIC GAME", "MULTIPLAYER",
    "HALL OF FAME",       "HELP",            "EXIT",
};

// The highlight's wave phase and last item; both outlive a visit.
static int16_t menu_wave_phase = 0;
static int16_t menu_last_item = 0;

// Each character shifts the start 8 pixels left, half of a 16-pixel advance: the 13 of the title
// give 332 - 104 = 228.
static int16_t centred_x(const char *text) { return int16_t(332 - 8 * int(std::strlen(text))); }

// Draws one frame of the menu with the given item highlighted.
static void menu_draw(int16_t selection)
{
    gfx_draw_backdrop(gfx.splash);
    gfx_draw_text(centred_x("< MAIN MENU >"), 240, "< MAIN MENU >");
    for (int i = 0; i < MENU_ITEM_COUNT; i++) {
        int16_t y = int16_t(285 + 36 * i);
        if (i != selection) {
            gfx_draw_text(centred_x(menu_items[i]), y, menu_items[i]);
            continue;
        }
        char text[32];
        std::snprintf(text, sizeof text, "= %s =", menu_items[i]);
        // Sparks mark a change only, not every frame; a visit that opens on another item than the
        // last one highlighted also bursts.
        if (menu_last_item != i) {
            particles_spawn(400, y);
            menu_last_item = int16_t(i);
        }
        gfx_draw_wave_text(centred_x(text), y, text, menu_wave_phase);
        menu_wave_phase = int16_t((menu_wave_phase + 1) % 16);
    }
    particles_update();
    particles_draw();
}

static void menu_move(GameState &g, int16_t &selection)
{
    if (inp_take_left() || inp_take_up()) {
        // Adding the count first keeps the remainder from going negative: from item 0, (0 + 7 - 1)
        // % 7 = 6 wraps to the last.
        selection = int16_t((selection + MENU_ITEM_COUNT - 1) % MENU_ITEM_COUNT);
        g.sound_flags |= SFX_CLICK;
    } else if (inp_take_right() || inp_take_down()) {
        selection = int16_t((selection + 1) % MENU_ITEM_COUNT);
        g.sound_flags |= SFX_CLICK;
    }
}

int menu_run(GameState &g)
{
    inp_reset();
    int16_t selection = 0;
    for (;;) {
        Uint32 start = plat_get_ticks();
        inp_poll();
        // Must precede inp_take_confirm below: a touch on the highlighted item raises confirm,
        // which then ends the menu in this same frame.
        touch_menu(selection);
        menu_move(g, selection);
        menu_draw(selection);
        gfx_present();
        snd_play_flags(g);
        frame_wait_at_least_once(start);
        if (inp_take_confirm())
            return selection;
    }
}
