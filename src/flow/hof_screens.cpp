#include "flow/hof_screens.h"
#include "flow/hof_screens_internal.h"

#include <cstdio>
#include <cstring>

#include "flow/frame_clock.h"
#include "flow/touch.h"
#include "gfx/backdrop.h"
#include "gfx/gfx.h"
#include "gfx/particles.h"
#include "gfx/present.h"
#include "gfx/text.h"
#include "input/input.h"
#include "persist/settings.h"
#include "platform/platform.h"
#include "rules/random.h"

int16_t caret = 0;
// The entry being named, while the name entry runs.
static HofEntry *naming = nullptr;
uint16_t caret_blink_counter = 0;
uint16_t hof_spark_counter = 0;

static void draw_table(const HofTable &table, const char *title, int16_t y)
{
    gfx_draw_text_centred(408, y, title);
    for (int i = 0; i < HOF_ROWS; i++) {
        char row[64];
        // a name from the file need not hold its zero: never read past its bytes
        std::snprintf(row, sizeof row, "#%d - %.*s - %8d", i + 1, HOF_NAME_SIZE,
                      table.entries[i].name, int(table.entries[i].score));
        gfx_draw_text_centred(408, int16_t(y + 30 + 30 * i), row);
    }
}

void hof_draw(HofTable *tables, int16_t kb)
{
    gfx_draw_backdrop(gfx.help);
    draw_table(tables[0], "BEST ARCADE SCORES", 37);
    draw_table(tables[1], "BEST TACTIC SCORES", 337);
    if (cfg_touch() == 1 && kb != KB_NONE) {
        SDL_Rect at = {185, Sint16(kb == KB_UPPER ? 185 : 315), 0, 0};
        SDL_BlitSurface(gfx.keyboard, nullptr, gfx.canvas, &at);
    }
    if (hof_spark_counter % 4 == 0) {
        int x = random_below(800);
        int y = random_below(600);
        particles_spawn(int16_t(x), int16_t(y));
        hof_spark_counter = 1;
    } else {
        hof_spark_counter++;
    }
    particles_update();
    particles_draw();
}

void hof_view_screen()
{
    inp_reset();
    for (;;) {
        Uint32 start = plat_get_ticks();
        inp_poll();
        touch_view();
        hof_draw(hof_tables(), KB_NONE);
        gfx_present();
        frame_wait_at_least_once(start);
        if (inp_take_confirm())
            return;
    }
}

void name_put_char(int16_t caret_pos, int8_t c, char *name)
{
    if (caret_pos <= NAME_LAST)
        name[caret_pos] = char(c);
}

void name_blank(int16_t caret_pos, char *name)
{
    if (caret_pos <= NAME_LAST)
        name[caret_pos] = ' ';
}

void name_blink(int16_t caret_pos, char *name)
{
    if (caret_pos > NAME_LAST)
        return;
    if (caret_blink_counter % 2 == 0) {
        name[caret_pos] = name[caret_pos] == ' ' ? '_' : ' ';
        caret_blink_counter = 0;
    }
    caret_blink_counter++;
}

static void name_type(char *name, int8_t c)
{
    name_put_char(caret, c, name);
    if (caret <= NAME_LAST)
        caret++;
}

// One frame's typing: a character, then an erase, then the caret's blink.
static void name_edit(char *name)
{
    int8_t c = inp_take_char();
    if (c > 0)
        name_type(name, c);
    if (inp_take_erase()) {
        name_blank(caret, name);
        if (caret > 0)
            caret--;
    }
    name_blink(caret, name);
}

// The first row of a table holding exactly this name and score; null when none does.
static HofEntry *find_entry(HofEntry *entries, const char *name, int32_t score)
{
    for (int i = 0; i < HOF_ROWS; i++)
        if (entries[i].score == score && std::memcmp(entries[i].name, name, HOF_NAME_SIZE) == 0)
            return &entries[i];
    return nullptr;
}

// The entry a page left during the game's end placed, blank and unnamed yet.
static HofEntry *stored_entry(const GameState &g)
{
    if (g.mode != MODE_ARCADE && g.mode != MODE_TACTIC)
        return nullptr;
    char blank[HOF_NAME_SIZE];
    std::memset(blank, ' ', HOF_NAME_SIZE - 1);
    blank[HOF_NAME_SIZE - 1] = 0;
    return find_entry(hof_tables()[g.mode - MODE_ARCADE].entries, blank, g.score[0]);
}

// Typing goes here when a merge with another copy's tables pushed the entry out.
static HofEntry lost_entry;

void hof_name_entry(GameState &g, bool placed)
{
    HofEntry *entry = placed ? stored_entry(g) : nullptr;
    if (!entry)
        entry = hof_insert(g.mode, g.score[0]);
    if (!entry)
        return;
    HofTable *tables = hof_tables();
    bool arcade = entry >= tables[0].entries && entry < tables[0].entries + HOF_ROWS;
    int16_t kb = arcade ? KB_LOWER : KB_UPPER;
    caret = 0;
    naming = entry;
    inp_reset();
    for (;;) {
        Uint32 start = plat_get_ticks();
        name_edit(naming->name);
        inp_poll();
        if (gfx.keyboard)
            touch_keyboard(kb == KB_UPPER ? 185 : 315, gfx.keyboard->w, gfx.keyboard->h);
        hof_draw(tables, kb);
        gfx_present();
        frame_wait_at_least_once(start);
        if (inp_take_confirm() || inp_take_back())
            break;
    }
    // Letters come one a frame, but all were typed before the entry ended.
    while (int8_t c = inp_take_next_char())
        name_type(naming->name, c);
    name_blank(caret, naming->name); // no underscore stays in the name
    naming = nullptr;
}

void hof_name_entry_store()
{
    if (!naming)
        return;
    HofTable *tables = hof_tables();
    HofEntry *entries = naming < tables[1].entries ? tables[0].entries : tables[1].entries;
    name_blank(caret, naming->name);
    HofEntry kept = *naming;
    hof_save();
    // another copy's tables merged in may have moved the entry to another row
    HofEntry *found = find_entry(entries, kept.name, kept.score);
    if (!found) {
        lost_entry = kept;
        found = &lost_entry;
    }
    naming = found;
}

void hof_name_entry_close()
{
    if (naming)
        name_blank(caret, naming->name);
    naming = nullptr;
}
