/*
 * Checks the name entry, the help text, the touch zones and the hall of fame drawing, mostly by
 * calling one screen function and reading the shared state it changes. Touches are planted as a
 * pending position in the input state and come back as raised flags or typed characters. The whole
 * name entry is driven by a watch on the input calls that plays a script, one step per poll. Tests
 * that change the settings, the help text or the tables put them back at the end, since later
 * tests use the same ones.
 */
#include <cstring>
#include <string>

#include "flow/help_screen.h"
#include "flow/help_screen_internal.h"
#include "flow/hof_screens.h"
#include "flow/hof_screens_internal.h"
#include "flow/menu.h"
#include "flow/touch.h"
#include "flow_fixture.h"
#include "gfx/gfx.h"
#include "input/input.h"
#include "persist/hall_of_fame.h"
#include "persist/settings.h"
#include "platform/platform.h"

// ---- name entry ----

static void blank_name(char *name)
{
    std::memset(name, ' ', 29);
    name[29] = '\0';
}

TEST(NameEntry, PutAndBlankStopAtTheLastCharacter)
{
    char name[30];
    blank_name(name);
    name_put_char(0, 'A', name);
    name_put_char(28, 'Z', name);
    // Index 29 is the terminator's place, so this call must change nothing.
    name_put_char(29, 'Q', name);
    EXPECT_EQ(name[0], 'A');
    EXPECT_EQ(name[28], 'Z');
    EXPECT_EQ(name[29], '\0');
    name_put_char(3, 127, name);
    EXPECT_EQ(name[3], 127); // any code 1..127 is stored as it is
    name_blank(28, name);
    name_blank(29, name);
    EXPECT_EQ(name[28], ' ');
    EXPECT_EQ(name[29], '\0');
}

TEST(NameEntry, CaretBlinksEverySecondFrame)
{
    char name[30];
    blank_name(name);
    caret_blink_counter = 0;
    std::string seen;
    for (int frame = 0; frame < 6; frame++) {
        name_blink(4, name);
        seen += name[4];
    }
    // The character flips on frames 0, 2 and 4 and rests on the frames between: two frames of
    // underscore, two of space, two of underscore.
    EXPECT_EQ(seen, "__  __");
    name[4] = 'K';
    caret_blink_counter = 0;
    name_blink(4, name);
    EXPECT_EQ(name[4], ' '); // a typed character under the caret turns into a space
    uint16_t counter = caret_blink_counter;
    name_blink(29, name);
    EXPECT_EQ(caret_blink_counter, counter); // past the last character nothing blinks
}

// The name entry run with what a player does before each of its polls:
// letters typed (key events), keyboard taps (a pending touch) and Return.
struct EntryPoll {
    const char *typed;
    int tap_column; // on the keyboard's top row ("1234567890"), -1 for none
    bool enter;
};
static const EntryPoll *entry_script;
static int entry_polls;

static void push_typed(const char *letters)
{
    for (const char *c = letters; *c; c++) {
        SDL_Event e = {};
        e.type = SDL_KEYDOWN;
        e.key.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_a;
        // The letter travels in the unicode field; the key symbol is the same for every event.
        e.key.keysym.unicode = Uint16(*c);
        SDL_PushEvent(&e);
    }
}

static void entry_watch(InpCall call)
{
    // The closing entry is never stepped over, so polls after the script's end add nothing and do
    // not read past the array.
    if (call != INP_CALL_POLL || entry_script[entry_polls].typed == nullptr)
        return;
    const EntryPoll &p = entry_script[entry_polls++];
    push_typed(p.typed);
    if (p.tap_column >= 0) {
        inp_state().touch_pending = 1; // the touch the poll leaves pending
        // The keyboard's left edge is at x 185 and its top row has ten keys, so column 1 starts a
        // tenth of the width further right. The extra 2 pixels move the tap inside the key.
        inp_state().touch_x = int16_t(185 + p.tap_column * gfx.keyboard->w / 10 + 2);
        inp_state().touch_y = int16_t(315 + 2);
    }
    if (p.enter) {
        SDL_Event e = plat_button_event(0, true);
        SDL_PushEvent(&e);
    }
}

// The arcade entry's name after the script ran (the script ends it).
static std::string name_entered(const EntryPoll *script, int touch)
{
    set_settings(0, 0, touch);
    hof_load();
    entry_script = script;
    entry_polls = 0;
    inp_set_watch(entry_watch);
    GameState g = test_game(MODE_ARCADE);
    // High enough to take first place, so the name is found in entry 0 of the arcade table.
    g.score[0] = 99999;
    hof_name_entry(g);
    inp_set_watch(nullptr);
    set_settings(1, 1, 0);
    std::string name = hof_tables()[0].entries[0].name;
    hof_load();
    // Cuts the padding. For a name of spaces only, the search gives npos, which wraps to 0 when 1
    // is added and leaves an empty string.
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

TEST(NameEntry, EveryLetterTypedBeforeConfirmIsKept)
{
    static const EntryPoll margaret[] = {{"MAR", -1, false}, {"GAR", -1, false}, {"ET", -1, true}, {nullptr, -1, false}};
    EXPECT_EQ(name_entered(margaret, 0), "MARGARET");
    static const EntryPoll at_once[] = {{"ABCDEFGHIJKLMNOPQRST", -1, true}, {nullptr, -1, false}};
    EXPECT_EQ(name_entered(at_once, 0), "ABCDEFGHIJKLMNOPQRST");
    // Thirty characters, one more than fits: the 26 letters and 0, 1, 2 are kept and the 3 is
    // dropped.
    static const EntryPoll too_long[] = {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", -1, true}, {nullptr, -1, false}};
    EXPECT_EQ(name_entered(too_long, 0), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012") << "a name holds 29";
}

TEST(NameEntry, TapsAndTypedLettersInTheOrderMade)
{
    static const EntryPoll mixed[] = {{"x", 0, false}, {"y", 0, false}, {"z", 0, false}, {"", -1, true}, {nullptr, -1, false}};
    EXPECT_EQ(name_entered(mixed, 1), "x1y1z1");
    // The second step carries a letter, a tap and the confirm in one poll; both characters must be
    // in the name before the entry closes.
    static const EntryPoll fast[] = {{"ab", 1, false}, {"c", 2, true}, {nullptr, -1, false}};
    EXPECT_EQ(name_entered(fast, 1), "ab2c3");
}

// ---- help ----

static char help_slots[64][HELP_LINE_SIZE];

// Points the global help text at the test's own slots; count may be at most 64, the number of
// slots.
static void load_help_lines(int count)
{
    for (int i = 0; i < count; i++)
        std::snprintf(help_slots[i], HELP_LINE_SIZE, "LINE %d\n", i);
    help_text.lines = help_slots[0];
    help_text.line_count = int16_t(count);
}

TEST(HelpDraw, HoldsTheTopLineInTheText)
{
    struct Case {
        int lines;
        // The last allowed top is the line count less the 19 visible lines: 40 lines hold 22 at
        // 21. With 19 lines or fewer the only top is 0.
        int16_t top, held;
    } cases[] = {
        {40, -1, 0}, {40, 0, 0}, {40, 21, 21}, {40, 22, 21}, {40, 30000, 21},
        {19, 1, 0},  {5, 3, 0},  {5, -4, 0},   {0, 0, 0},   {0, 9, 0},
    };
    // Kept so that the global text does not go on pointing at the test's slots.
    HelpText kept = help_text;
    for (const Case &k : cases) {
        load_help_lines(k.lines);
        int16_t top = k.top;
        help_draw(top);
        EXPECT_EQ(top, k.held) << k.lines << " lines, top " << k.top;
    }
    help_text = kept;
}

TEST(HelpScroll, LinesAndPagesWithAClickEvenWhenHeld)
{
    GameState g{};
    int16_t top = 0;
    inp_reset();
    inp_state().up = 1;
    help_scroll(g, top);
    EXPECT_EQ(top, -1); // help_draw holds it at 0 afterwards
    EXPECT_EQ(g.sound_flags, SFX_CLICK);
    top = 0;
    inp_state().page_down = 1;
    inp_state().right = 1;
    // Two flags are raised, but one call takes one of them: right moves a line, from 0 to 1, and
    // the next call takes page_down and moves nine more, to 10.
    help_scroll(g, top);
    EXPECT_EQ(top, 1);
    help_scroll(g, top);
    EXPECT_EQ(top, 10);
}

// ---- touch ----

static void touch_at(int x, int y)
{
    inp_reset();
    inp_state().touch_pending = 1;
    inp_state().touch_x = int16_t(x);
    inp_state().touch_y = int16_t(y);
}

// Names the first raised flag in this order; were two raised, the later one would go unnoticed.
static const char *raised()
{
    const InputState &in = inp_state();
    if (in.left) return "left";
    if (in.right) return "right";
    if (in.up) return "up";
    if (in.down) return "down";
    if (in.back) return "back";
    if (in.broom) return "broom";
    if (in.confirm) return "confirm";
    if (in.page_up) return "page_up";
    if (in.page_down) return "page_down";
    if (in.erase) return "erase";
    return "none";
}

TEST(Touch, OnlyWithTouchExactlyOne)
{
    GameState g = test_game(MODE_ARCADE, 2, 3); // cell centre (352, 367)
    set_settings(1, 1, 2);
    touch_at(100, 367);
    touch_play(g);
    EXPECT_STREQ(raised(), "none");
    EXPECT_EQ(inp_state().touch_pending, 1); // stays pending
    set_settings(1, 1, 1);
    // The same touch is still pending, so only the changed setting can explain the different
    // outcome.
    touch_play(g);
    EXPECT_STREQ(raised(), "left");
    EXPECT_EQ(inp_state().touch_pending, 0);
    set_settings(1, 1, 0);
}

TEST(Touch, PlayScreen)
{
    struct Case {
        uint16_t mode;
        int x, y;
        const char *flag;
    } cases[] = {
        {MODE_ARCADE, 100, 367, "left"},  {MODE_ARCADE, 600, 367, "right"},
        {MODE_ARCADE, 352, 200, "up"},    {MODE_ARCADE, 352, 500, "down"},
        {MODE_ARCADE, 452, 467, "down"},  // a tie goes up or down
        {MODE_ARCADE, 18, 128, "left"},   {MODE_ARCADE, 657, 367, "none"},
        {MODE_ARCADE, 715, 0, "back"},    {MODE_MULTI, 800, 40, "back"},
        {MODE_ARCADE, 700, 350, "broom"}, {MODE_TACTIC, 700, 350, "none"},
        {MODE_TACTIC, 780, 580, "broom"}, {MODE_MULTI, 700, 350, "none"},
    };
    set_settings(1, 1, 1);
    for (const Case &k : cases) {
        GameState g = test_game(k.mode, 2, 3);
        touch_at(k.x, k.y);
        touch_play(g);
        EXPECT_STREQ(raised(), k.flag) << k.x << "," << k.y;
    }
    set_settings(1, 1, 0);
}

TEST(Touch, ViewsAndMenu)
{
    set_settings(1, 1, 1);
    struct Case {
        int x, y;
        // Above y 300 pages up and below it pages down; the middle line itself does neither.
        const char *flag;
    } views[] = {{750, 20, "confirm"}, {400, 299, "page_up"}, {400, 301, "page_down"}, {400, 300, "none"}};
    for (const auto &k : views) {
        touch_at(k.x, k.y);
        touch_view();
        EXPECT_STREQ(raised(), k.flag) << k.x << "," << k.y;
    }
    int16_t selection = 0;
    touch_at(232, 430); // "HALL OF FAME", its corner
    // The first tap on an item only selects it. A second tap on the selected item confirms, and a
    // tap beside the items changes nothing.
    touch_menu(selection);
    EXPECT_EQ(selection, 4);
    EXPECT_STREQ(raised(), "none");
    touch_at(426, 457);
    touch_menu(selection);
    EXPECT_EQ(selection, 4);
    EXPECT_STREQ(raised(), "confirm");
    touch_at(100, 100);
    touch_menu(selection);
    EXPECT_EQ(selection, 4);
    set_settings(1, 1, 0);
}

TEST(Touch, Keyboard)
{
    set_settings(1, 1, 1);
    struct Case {
        // The keyboard's top edge is passed in, so the space key is tried with top 185 to show
        // that the keys move with it.
        int x, y, top;
        const char *flag;
        int8_t typed;
    } cases[] = {
        {186, 316, 315, "none", '1'},    {185 + 390, 316, 315, "none", '0'},
        {186, 315 + 50, 315, "none", 'Q'}, {185 + 390, 315 + 110, 315, "confirm", 0},
        {185 + 390, 315 + 160, 315, "erase", 0}, {185 + 350, 185 + 160, 185, "none", ' '},
        {185 + 400, 316, 315, "none", 0}, {186, 315 + 200, 315, "none", 0},
    };
    for (const Case &k : cases) {
        touch_at(k.x, k.y);
        touch_keyboard(k.top, 400, 200);
        EXPECT_STREQ(raised(), k.flag) << k.x << "," << k.y;
        EXPECT_EQ(inp_take_char(), k.typed) << k.x << "," << k.y;
    }
    set_settings(1, 1, 0);
}

// ---- hall of fame ----

static Uint16 canvas_pixel(int x, int y)
{
    return static_cast<Uint16 *>(gfx.canvas->pixels)[y * (gfx.canvas->pitch / 2) + x];
}

TEST(HofDraw, KeyboardOnlyWithTouchAndAPosition)
{
    int cx = 185 + gfx.keyboard->w / 2, cy_lower = 315 + gfx.keyboard->h / 2;
    struct Case {
        int touch;
        int16_t kb;
        bool lower, upper;
    } cases[] = {
        {1, KB_LOWER, true, false}, {1, KB_UPPER, false, true},
        {1, KB_NONE, false, false}, {0, KB_LOWER, false, false}, {257, KB_LOWER, true, false},
    };
    // A drawing without the keyboard gives the reference; a different pixel at the middle of
    // either position means a keyboard covers it.
    hof_draw(hof_tables(), KB_NONE);
    Uint16 plain_lower = canvas_pixel(cx, cy_lower);
    Uint16 plain_upper = canvas_pixel(cx, 185 + gfx.keyboard->h / 2);
    for (const Case &k : cases) {
        set_settings(1, 1, k.touch);
        hof_draw(hof_tables(), k.kb);
        EXPECT_EQ(canvas_pixel(cx, cy_lower) != plain_lower, k.lower) << k.touch << " " << k.kb;
        EXPECT_EQ(canvas_pixel(cx, 185 + gfx.keyboard->h / 2) != plain_upper, k.upper) << k.touch << " " << k.kb;
    }
    set_settings(1, 1, 0);
}

TEST(HofDraw, ABurstOnEveryFourthFrame)
{
    hof_spark_counter = 0;
    std::vector<uint16_t> counters;
    for (int i = 0; i < 6; i++) {
        hof_draw(hof_tables(), KB_NONE);
        counters.push_back(hof_spark_counter);
    }
    // After 4 the counter goes back to 1, so it repeats every four drawings.
    EXPECT_EQ(counters, (std::vector<uint16_t>{1, 2, 3, 4, 1, 2}));
}
