/*
 * Checks the desktop input from raw events up to the flags the screens take. Most tests follow one
 * path: set the stick or queue SDL events, poll through frame(), then compare raised_flags() or a
 * take operation with the expected result. Repeat timing is checked by listing the frame numbers
 * in which a direction comes up, with the clock moved by hand. Flags, remembered directions and
 * waiting characters outlive a poll, so loops over cases begin each case with a reset, and with a
 * 200 ms frame where a direction could still be remembered.
 */
#include "input_fixture.h"
#include "input/input_internal.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

// Every button number, pressed alone, raises its flag from the table or nothing.
TEST_F(InputTest, EachButtonRaisesItsFlag)
{
    struct Case {
        int button;
        const char *flags;
    };
    const Case cases[] = {
        {0, "confirm"},  {1, "broom"},    {2, "back"},     {3, "erase"},   {4, "page_up"}, {5, "page_down"},
        {6, ""},         {7, ""},         {8, ""},         {9, ""},        {10, ""},       {11, "up"},
        {12, "down"},    {13, "left"},    {14, "right"},   {15, ""},       {16, ""},       {17, ""},
        {18, ""},        {19, ""},        {20, ""},        {21, "up2"},    {22, "down2"},  {23, "left2"},
        {24, "right2"},  {25, ""},        {28, ""},        {31, ""},       {200, ""},      {255, ""},
    };
    for (const Case &c : cases) {
        // The reset alone separates the cases: the buttons are never released, and a new press
        // event is enough to raise a flag.
        inp_reset();
        push_button(c.button, true);
        frame();
        EXPECT_EQ(raised_flags(), c.flags) << "button " << c.button;
    }
}

TEST_F(InputTest, ReleasesAndOtherEventsRaiseNothing)
{
    // Covers every button number that has a flag, the highest being 24.
    for (int b = 0; b <= 24; b++)
        push_button(b, false);
    SDL_Event axis = {};
    axis.type = SDL_JOYAXISMOTION;
    // Full deflection in the event still moves nobody, because the position is read from the axis
    // source, which is centred here.
    axis.jaxis.value = 32767;
    ASSERT_EQ(SDL_PushEvent(&axis), 0);
    SDL_Event user = {};
    user.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&user), 0);
    frame();
    EXPECT_EQ(raised_flags(), "");
    SDL_Event left_over;
    EXPECT_EQ(SDL_PollEvent(&left_over), 0) << "the poll drains the whole queue";
}

TEST_F(InputTest, TakeLowersTheFlagOnce)
{
    push_button(0, true);
    // A flag is not a counter, so the second press in the same poll leaves no trace.
    push_button(0, true);
    frame();
    EXPECT_EQ(inp_take_confirm(), 1);
    EXPECT_EQ(inp_take_confirm(), 0) << "two presses before the take give one confirm";
    EXPECT_EQ(inp_take_back(), 0);
}

TEST_F(InputTest, AFlagNotTakenStaysUntilTheNextReset)
{
    push_button(4, true);
    frame();
    // Two more polls with no new press: polling neither lowers a flag nor needs the button again.
    frame();
    frame();
    EXPECT_EQ(inp_state().page_up, 1);
    EXPECT_EQ(inp_reset(), 1);
    EXPECT_EQ(raised_flags(), "");
}

TEST_F(InputTest, EveryTakeOperationTakesItsOwnFlag)
{
    struct Take {
        int button;
        int (*take)();
    };
    const Take takes[] = {
        {0, inp_take_confirm},   {1, inp_take_broom},      {2, inp_take_back},   {3, inp_take_erase},
        {4, inp_take_page_up},   {5, inp_take_page_down},  {11, inp_take_up},    {12, inp_take_down},
        {13, inp_take_left},     {14, inp_take_right},     {21, inp_take_up2},   {22, inp_take_down2},
        {23, inp_take_left2},    {24, inp_take_right2},
    };
    for (const Take &t : takes) {
        inp_reset();
        EXPECT_EQ(t.take(), 0) << t.button;
        push_button(t.button, true);
        frame();
        EXPECT_EQ(t.take(), 1) << t.button;
        // An empty list shows both that the take lowered its own flag and that the press raised no
        // other.
        EXPECT_EQ(raised_flags(), "") << t.button;
    }
}

// Thresholds are strict: the value itself holds nothing, one more does.
TEST_F(InputTest, StickAtAndJustPastEachThreshold)
{
    struct Case {
        Sint16 x, y;
        const char *flags;
    };
    const Case cases[] = {
        {16384, 0, ""},        {16385, 0, "right"},   {-16384, 0, ""}, {-16385, 0, "left"},
        {0, 16384, ""},        {0, 16385, "down"},    {0, -16384, ""}, {0, -16385, "up"},
        {32767, 0, "right"},   {-32768, 0, "left"},   {0, 32767, "down"}, {0, -32768, "up"},
        {16385, 16385, "down right"}, {-16385, -16385, "up left"},
        {16385, -16385, "up right"},  {-16385, 16385, "down left"},
        {16000, 16000, ""}, // only the diagonal button, which raises nothing
    };
    for (const Case &c : cases) {
        // Centres the stick and lets 200 ms pass, so that no direction of the previous case is
        // still remembered as held; otherwise a repeated direction would not be pushed again.
        stick(0, 0);
        frame(200);
        inp_reset();
        stick(c.x, c.y);
        frame();
        EXPECT_EQ(raised_flags(), c.flags) << c.x << "," << c.y;
    }
}

// Records the joystick-button events one stick update pushes.
static std::vector<int> pushed_by_stick_update()
{
    inp_stick_update();
    std::vector<int> pushed;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (e.type == SDL_JOYBUTTONDOWN)
            pushed.push_back(e.jbutton.button);
        else if (e.type == SDL_JOYBUTTONUP)
            pushed.push_back(-e.jbutton.button);
    return pushed;
}

// Left, right, up and down are 13, 14, 11 and 12; the diagonals up-left, up-right, down-left and
// down-right are 15 to 18. Straight directions come before diagonals. The clock stands still
// throughout, so no repeat mixes in. At 12000 the straight directions let go while the diagonal 17
// holds, since its threshold is lower.
TEST_F(InputTest, StickPushesChangesInItsOrder)
{
    stick(-20000, -20000);
    EXPECT_EQ(pushed_by_stick_update(), (std::vector<int>{13, 11, 15}));
    stick(20000, 20000);
    EXPECT_EQ(pushed_by_stick_update(), (std::vector<int>{-13, 14, -11, 12, 18, -15}));
    stick(20000, -20000);
    EXPECT_EQ(pushed_by_stick_update(), (std::vector<int>{11, -12, 16, -18}));
    stick(-12000, 12000);
    EXPECT_EQ(pushed_by_stick_update(), (std::vector<int>{-14, -11, -16, 17}));
    EXPECT_EQ(pushed_by_stick_update(), std::vector<int>{}) << "no change, no push";
}

// Frames in which a held direction is raised, taking it every frame.
static std::vector<int> frames_raising(int (*take)(), int frames, Uint32 ms, void (*each)(int) = nullptr)
{
    std::vector<int> raised;
    for (int f = 0; f < frames; f++) {
        if (each)
            each(f);
        device.now += ms;
        inp_poll();
        if (take())
            raised.push_back(f);
    }
    return raised;
}

// Pushed in frame 0; 60 ms later it is still remembered; at 120 ms, past the 100 ms limit, it is
// forgotten; frame 3 finds it held and pushes it anew. Forgetting and pushing take separate polls,
// hence three frames and not two.
TEST_F(InputTest, HeldStickRepeatsEveryThirdSixtyMsFrame)
{
    stick(20000, 0);
    EXPECT_EQ(frames_raising(inp_take_right, 10, 60), (std::vector<int>{0, 3, 6, 9}));
}

TEST_F(InputTest, RepeatComesOnlyAfterMoreThanOneHundredMs)
{
    stick(20000, 0);
    frame();
    EXPECT_EQ(inp_take_right(), 1);
    frame(100); // exactly 100 ms: still remembered
    frame(0);
    EXPECT_EQ(inp_take_right(), 0);
    frame(1); // 101 ms: forgotten, nothing pushed yet
    EXPECT_EQ(inp_take_right(), 0);
    // No time needs to pass here: the poll after the forgetting one pushes the direction again.
    frame(0);
    EXPECT_EQ(inp_take_right(), 1);
}

TEST_F(InputTest, RepeatSurvivesTheClockWrapping)
{
    // 256 ms before the 32-bit clock wraps. Frame 3 pushes at 0xFFFFFFF0 and frame 5 polls at 104;
    // unsigned subtraction still gives 120 ms, so the direction is forgotten on time and returns
    // in frame 6.
    device.now = 0xFFFFFF00u;
    stick(20000, 0);
    EXPECT_EQ(frames_raising(inp_take_right, 7, 60), (std::vector<int>{0, 3, 6}));
}

// Any change of the stick's buttons restarts the 100 ms, even one that raises no flag. The
// diagonal joins in frame 1, so right is forgotten in frame 3 and returns in frame 4; from there
// the usual three-frame rhythm gives 7.
TEST_F(InputTest, DiagonalChangeAloneDelaysTheRepeat)
{
    stick(20000, 0);
    auto lean_down = [](int f) {
        if (f == 1)
            stick(20000, 12000); // right still held, the down-right diagonal joins
    };
    EXPECT_EQ(frames_raising(inp_take_right, 8, 60, lean_down), (std::vector<int>{0, 4, 7}));
}

// The stick is sampled at the poll, not queued, so a movement between polls is lost; compare
// QuickArrowTapGivesOnePush, where the key events are kept.
TEST_F(InputTest, StickPushedAndLetGoBetweenPollsRaisesNothing)
{
    stick(32767, 0);
    stick(0, 0);
    frame();
    EXPECT_EQ(raised_flags(), "");
}

TEST_F(InputTest, HeldDirectionIsNotRaisedAgainAfterAScreenChange)
{
    stick(20000, 0);
    frame();
    // A reset lowers the flags but keeps the memory of what is held, so a stick still leaning from
    // one screen does not act at once on the next.
    inp_reset(); // the next screen
    frame();
    EXPECT_EQ(inp_take_right(), 0);
    frame();
    frame();
    EXPECT_EQ(inp_take_right(), 1) << "the repeat brings it back";
}

TEST_F(InputTest, FullQueueLosesThePressUntilTheRepeat)
{
    SDL_Event filler = {};
    filler.type = SDL_USEREVENT;
    int queued = 0;
    // SDL_PushEvent returns nonzero once the queue is full, which ends the loop.
    while (SDL_PushEvent(&filler) == 0)
        queued++;
    ASSERT_GT(queued, 100);
    stick(20000, 0);
    // The stick's press finds no room in frame 0, yet right is remembered as held. It is therefore
    // not tried again until forgotten in frame 2 and pushed in frame 3, by when the polls have
    // emptied the queue.
    EXPECT_EQ(frames_raising(inp_take_right, 5, 60), (std::vector<int>{3}));
}

TEST_F(InputTest, SecondStickRaisesTheSecondPlayersDirections)
{
    struct Case {
        Sint16 x, y;
        const char *flags;
    };
    const Case cases[] = {
        {16384, 0, ""},  {16385, 0, "right2"}, {-16385, 0, "left2"}, {0, 16385, "down2"},
        {0, -16385, "up2"}, {-20000, 20000, "down2 left2"},
    };
    for (const Case &c : cases) {
        stick(0, 0, 1);
        frame(200);
        inp_reset();
        stick(c.x, c.y, 1);
        frame();
        EXPECT_EQ(raised_flags(), c.flags) << c.x << "," << c.y;
    }
}

// Each stick has its own 100 ms. If they shared one, the first stick's change in frame 1 would
// delay this repeat to frame 4, as the diagonal does in DiagonalChangeAloneDelaysTheRepeat.
TEST_F(InputTest, SecondStickRepeatsOnItsOwn)
{
    stick(0, 20000, 1);
    auto first_joins = [](int f) {
        if (f == 1)
            stick(20000, 0); // the first player's stick does not disturb the second's repeat
    };
    EXPECT_EQ(frames_raising(inp_take_down2, 7, 60, first_joins), (std::vector<int>{0, 3, 6}));
}

// The keyboard standing in for the pad.

TEST_F(InputTest, KeysStandForTheButtons)
{
    struct Case {
        SDLKey key;
        const char *flags;
    };
    const Case cases[] = {
        {SDLK_RETURN, "confirm"},  {SDLK_KP_ENTER, "confirm"}, {SDLK_SPACE, "broom"},
        {SDLK_LCTRL, "broom"},     {SDLK_ESCAPE, "back"},      {SDLK_BACKSPACE, "erase"},
        {SDLK_PAGEUP, "page_up"},  {SDLK_PAGEDOWN, "page_down"}, {SDLK_RCTRL, ""},
        {SDLK_TAB, ""},            {SDLK_F1, ""},
    };
    for (const Case &c : cases) {
        inp_reset();
        // No character is passed, so only the key's role as a button is in play.
        push_key(c.key, true);
        frame();
        EXPECT_EQ(raised_flags(), c.flags) << SDL_GetKeyName(c.key);
        push_key(c.key, false);
        frame();
        // The flag was not taken, so it must still be up: a release adds nothing and lowers
        // nothing either.
        EXPECT_EQ(raised_flags(), c.flags) << "a release raises nothing";
    }
}

TEST_F(InputTest, HeldArrowIsTheStickAtFullDeflection)
{
    // One press event is enough: the arrow counts as held over later polls until its release
    // arrives.
    push_key(SDLK_LEFT, true);
    EXPECT_EQ(frames_raising(inp_take_left, 7, 60), (std::vector<int>{0, 3, 6}));
    push_key(SDLK_LEFT, false);
    EXPECT_EQ(frames_raising(inp_take_left, 7, 60), std::vector<int>{});
}

// Press and release reach the same poll, yet the tap must not be lost. The ten frames also show
// that it does not go on to repeat.
TEST_F(InputTest, QuickArrowTapGivesOnePush)
{
    tap_key(SDLK_DOWN);
    EXPECT_EQ(frames_raising(inp_take_down, 10, 60), (std::vector<int>{0}));
}

TEST_F(InputTest, ArrowsTogether)
{
    push_key(SDLK_UP, true);
    push_key(SDLK_RIGHT, true);
    frame();
    EXPECT_EQ(raised_flags(), "up right");
    push_key(SDLK_UP, false);
    push_key(SDLK_RIGHT, false);
    // Long enough for up and right to be forgotten, so the opposite arrows start from nothing
    // held.
    frame(200);
    inp_reset();
    push_key(SDLK_LEFT, true);
    push_key(SDLK_RIGHT, true);
    frame();
    EXPECT_EQ(raised_flags(), "") << "opposite arrows cancel out";
}

// The key replaces the pad on its own axis only. Up is missing from the result because it was
// raised before the reset and, 60 ms later, is still remembered as held.
TEST_F(InputTest, ArrowWinsOverAPadLeftAlone)
{
    stick(0, -20000);
    frame();
    inp_reset();
    push_key(SDLK_RIGHT, true);
    frame();
    EXPECT_EQ(raised_flags(), "right") << "the pad's up stays held, the key adds right";
}

TEST_F(InputTest, WasdMoveTheSecondPlayer)
{
    struct Case {
        SDLKey key;
        Uint16 unicode;
        int (*take)();
    };
    const Case cases[] = {
        {SDLK_w, 'w', inp_take_up2}, {SDLK_a, 'a', inp_take_left2},
        {SDLK_s, 's', inp_take_down2}, {SDLK_d, 'd', inp_take_right2},
    };
    for (const Case &c : cases) {
        frame(200);
        inp_reset();
        tap_key(c.key, c.unicode);
        // The tap must end by itself within these frames, or the held press that follows would not
        // start afresh in frame 0.
        EXPECT_EQ(frames_raising(c.take, 6, 60), (std::vector<int>{0})) << SDL_GetKeyName(c.key);
        push_key(c.key, true, c.unicode);
        EXPECT_EQ(frames_raising(c.take, 7, 60), (std::vector<int>{0, 3, 6})) << SDL_GetKeyName(c.key);
        push_key(c.key, false);
        frame();
        // The letters must leave the first player's directions alone.
        EXPECT_EQ(inp_state().up + inp_state().down + inp_state().left + inp_state().right, 0);
    }
}

// The character comes from the event's unicode value, not from the key, so the same key gives q or
// Q. Only 32 to 126 count: tab (9), delete (127), 0xE9 and a press without a character all type
// nothing.
TEST_F(InputTest, PrintableKeysAreTyped)
{
    struct Case {
        SDLKey key;
        Uint16 unicode;
        int8_t typed;
    };
    const Case cases[] = {
        {SDLK_q, 'q', 'q'}, {SDLK_q, 'Q', 'Q'}, {SDLK_1, '!', '!'}, {SDLK_SPACE, ' ', ' '},
        {SDLK_BACKQUOTE, '~', '~'}, {SDLK_DELETE, 127, 0}, {SDLK_TAB, 9, 0}, {SDLK_WORLD_64, 0xE9, 0},
        {SDLK_x, 0, 0},
    };
    for (const Case &c : cases) {
        inp_reset();
        push_key(c.key, true, c.unicode);
        frame();
        EXPECT_EQ(inp_take_char(), c.typed) << c.unicode;
        // The first take empties the character, so it is delivered once.
        EXPECT_EQ(inp_take_char(), 0);
        push_key(c.key, false);
        frame();
    }
}

TEST_F(InputTest, SpaceIsBothTheBroomAndATypedBlank)
{
    push_key(SDLK_SPACE, true, ' ');
    frame();
    EXPECT_EQ(inp_take_broom(), 1);
    EXPECT_EQ(inp_take_char(), ' ');
}

// Keys typed faster than the frames keep their order, one character a poll,
// up to the characters a name holds and more; a reset forgets the waiting ones.
TEST_F(InputTest, TypedCharactersWaitInOrder)
{
    const char *name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012";
    for (const char *p = name; *p; p++)
        tap_key(SDLK_z, Uint16(*p));
    // The 29 characters need 29 polls; the other 11 frames would expose a duplicate. Frames with
    // nothing typed give 0 and are skipped.
    std::string got;
    for (int f = 0; f < 40; f++) {
        frame();
        if (int8_t c = inp_take_char())
            got += char(c);
    }
    EXPECT_EQ(got, name);
    tap_key(SDLK_z, 'x');
    tap_key(SDLK_z, 'y');
    frame();
    frame(); // the first one is still not taken: the second waits
    EXPECT_EQ(inp_take_char(), 'x');
    // Drops both the untaken x and the y still waiting behind it, so the next poll has nothing to
    // hand out.
    inp_reset();
    frame();
    EXPECT_EQ(inp_take_char(), 0) << "a reset forgets the waiting characters";
}

TEST_F(InputTest, TypedCharactersBeyondTheQueueAreDropped)
{
    for (int i = 0; i < 40; i++)
        tap_key(SDLK_z, Uint16('a' + i % 26));
    int taken = 0;
    for (int f = 0; f < 50; f++) {
        frame();
        taken += inp_take_char() != 0;
    }
    // Of 40 characters typed before the first poll, 32 are kept and 8 lost; 50 frames are more
    // than enough to deliver them.
    EXPECT_EQ(taken, 32);
}

TEST_F(InputTest, AltEnterTogglesFullScreenAndConfirmsNothing)
{
    // The Alt modifier is what sets this press apart from the plain Return that confirms.
    push_key(SDLK_RETURN, true, '\r', KMOD_LALT);
    frame();
    EXPECT_EQ(raised_flags(), "");
    EXPECT_TRUE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);
}

// A left click becomes a touch in canvas pixels: the window is 3x the display.
TEST_F(InputTest, LeftClickIsATouchInCanvasPixels)
{
    struct Case {
        int x, y;
        int16_t canvas_x, canvas_y;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {480, 360, 400, 300}, {959, 719, 797, 597}, {5, 8, 2, 5}, {6, 9, 5, 7},
    };
    for (const Case &c : cases) {
        inp_reset();
        push_mouse(c.x, c.y, SDL_BUTTON_LEFT);
        // The release arrives in the same poll and must not withdraw the touch.
        push_mouse(c.x, c.y, SDL_BUTTON_LEFT, false);
        frame();
        EXPECT_EQ(inp_state().touch_pending, 1) << c.x << "," << c.y;
        EXPECT_EQ(inp_state().touch_x, c.canvas_x) << c.x;
        EXPECT_EQ(inp_state().touch_y, c.canvas_y) << c.y;
    }
}

TEST_F(InputTest, OtherMouseButtonsAreNoTouch)
{
    push_mouse(480, 360, SDL_BUTTON_RIGHT);
    push_mouse(480, 360, SDL_BUTTON_MIDDLE);
    push_mouse(480, 360, SDL_BUTTON_WHEELUP);
    frame();
    EXPECT_EQ(raised_flags(), "");
    // The position must stay untouched too, not just the pending flag.
    EXPECT_EQ(inp_state().touch_x, 0);
}

TEST_F(InputTest, TouchPositionStaysWhileTheTouchIsPending)
{
    push_mouse(300, 150, SDL_BUTTON_LEFT);
    frame();
    frame();
    EXPECT_EQ(inp_state().touch_pending, 1);
    // 300 is display pixel 100, which gives 250; 150 is 50, which gives 125.
    EXPECT_EQ(inp_state().touch_x, 250);
    EXPECT_EQ(inp_state().touch_y, 125);
    // inp_state() gives access to the live record, so a screen lowers the touch by writing to it
    // directly.
    inp_state().touch_pending = 0; // a screen handled it
    frame();
    EXPECT_EQ(inp_state().touch_x, 0) << "with no touch pending the position is 0 after the poll";
    EXPECT_EQ(inp_state().touch_y, 0);
}

TEST_F(InputTest, ResetClearsEverything)
{
    for (int b : {0, 1, 2, 3, 4, 5, 11, 12, 13, 14, 21, 22, 23, 24})
        push_button(b, true);
    push_key(SDLK_z, true, 'z');
    push_mouse(30, 30, SDL_BUTTON_LEFT);
    frame();
    EXPECT_NE(raised_flags(), "");
    EXPECT_EQ(inp_reset(), 1);
    InputState zero = {};
    // Compares the whole record byte by byte, so the typed character and touch position are
    // covered, and so is a field added later.
    EXPECT_EQ(std::memcmp(&inp_state(), &zero, sizeof zero), 0);
}

// Uses no fixture, so SDL is not started. The layout is checked at compile time: with up ahead of
// down at 1 and erase at 13, the fourteen one-byte flags sit without gaps before touch_pending at
// 14.
TEST(InputRecord, FieldsHaveTheirWidthsAndOrder)
{
    static_assert(sizeof(InputState::up) == 1 && std::is_signed<decltype(InputState::up)>::value);
    static_assert(sizeof(InputState::touch_x) == 2 && std::is_signed<decltype(InputState::touch_x)>::value);
    static_assert(std::is_signed<decltype(InputState::typed_char)>::value);
    static_assert(offsetof(InputState, down) == 1 && offsetof(InputState, erase) == 13);
    static_assert(offsetof(InputState, touch_pending) == 14 && offsetof(InputState, typed_char) > offsetof(InputState, touch_y));
    EXPECT_EQ(inp_take_char(), 0);
}

// At file scope because the watcher is a plain function pointer and cannot carry a string of its
// own.
static std::string watched;
static void watch_calls(InpCall call) { watched += call == INP_CALL_POLL ? 'p' : 'r'; }

TEST_F(InputTest, WatcherSeesEachResetAndPollBeforeItRuns)
{
    watched.clear();
    inp_set_watch(watch_calls);
    // Queued before the reset on purpose: a reset clears the input record but not SDL's queue, so
    // the first poll still finds this press.
    push_button(0, true);
    inp_reset();
    frame();
    frame();
    // Removed before the last frame, whose poll must therefore be absent from the record; it also
    // keeps later tests from being watched.
    inp_set_watch(nullptr);
    frame();
    EXPECT_EQ(watched, "rpp");
    EXPECT_EQ(inp_take_confirm(), 1) << "the poll runs on after the watcher";
}
