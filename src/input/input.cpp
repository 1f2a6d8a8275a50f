/*
 * Turns stick positions, joystick buttons, keys and mouse clicks into flags in one shared input
 * record that screens read and clear. Each poll first compares both sticks with their remembered
 * state and pushes the changes as button events, then drains the event queue, where stick pushes
 * and real buttons raise flags through the same table. Flags stay up until taken or reset, so
 * repeated presses before a take count once. Typed characters go through a ring and reach the
 * record one at a time.
 */
#include "input/input.h"
#include "input/input_internal.h"

#include "platform/platform.h"

#include <cstring>

// What a stick held at its last change, and when that was.
struct StickMemory {
    // Bit n stands for button n: the first stick uses bits 11 to 18 and the second 21 to 28, so
    // both fit in 32 bits.
    Uint32 bits;
    Uint32 time;
};

// Characters typed faster than a screen takes them (one a frame) wait here
// in order; a name holds 29, so none is lost while a name is typed.
constexpr int INP_TYPED_MAX = 32;
struct TypedQueue {
    int8_t chars[INP_TYPED_MAX];
    int first;
    int count;
};

static InputState input;
static TypedQueue typed;
static SDL_Joystick *joystick;
static StickMemory stick1;
static StickMemory stick2;
static InpWatch watch;

// Lowers a raised flag (exactly 1); returns 1 when it was raised, otherwise 0.
static int take_flag(int8_t &flag)
{
    // A flag holding a value other than 1 is neither reported nor lowered.
    if (flag != 1)
        return 0;
    flag = 0;
    return 1;
}

// Button number to flag; numbers not listed raise nothing.
static int8_t *flag_of_button(int button)
{
    switch (button) {
    case 0: return &input.confirm;
    case 1: return &input.broom;
    case 2: return &input.back;
    case 3: return &input.erase;
    case 4: return &input.page_up;
    case 5: return &input.page_down;
    case STICK_UP: return &input.up;
    case STICK_DOWN: return &input.down;
    case STICK_LEFT: return &input.left;
    case STICK_RIGHT: return &input.right;
    case STICK2_UP: return &input.up2;
    case STICK2_DOWN: return &input.down2;
    case STICK2_LEFT: return &input.left2;
    case STICK2_RIGHT: return &input.right2;
    // The diagonal buttons, 15 to 18 and 25 to 28, end here, as do unknown numbers.
    default: return nullptr;
    }
}

void inp_open_joystick()
{
    SDL_JoystickEventState(SDL_ENABLE);
    joystick = SDL_JoystickOpen(0);
}

void inp_set_watch(InpWatch watcher) { watch = watcher; }

int inp_reset()
{
    if (watch)
        watch(INP_CALL_RESET);
    // The stick memories are left alone, so a stick still held across a reset raises its flag
    // again only once the repeat time has passed.
    std::memset(&input, 0, sizeof input);
    typed.first = 0;
    typed.count = 0;
    return 1;
}

InputState &inp_state() { return input; }

void inp_drop_pending()
{
    // Polling first moves queued events into the record, where the reset can clear them; a reset
    // alone would leave them for the next poll.
    inp_poll();
    inp_reset();
}

static Uint32 held_bits(int x, int y, int offset)
{
    Uint32 bits = 0;
    auto hold = [&](int button, bool held) {
        if (held)
            bits |= Uint32(1) << (button + offset);
    };
    hold(STICK_UP, y < -STICK_THRESHOLD);
    hold(STICK_DOWN, y > STICK_THRESHOLD);
    hold(STICK_LEFT, x < -STICK_THRESHOLD);
    hold(STICK_RIGHT, x > STICK_THRESHOLD);
    // Each axis needs less here than for a straight direction: 12000, 12000 holds only button 18,
    // while 20000, 20000 holds 12, 14 and 18.
    hold(STICK_UP_LEFT, x < -STICK_DIAG_THRESHOLD && y < -STICK_DIAG_THRESHOLD);
    hold(STICK_UP_RIGHT, x > STICK_DIAG_THRESHOLD && y < -STICK_DIAG_THRESHOLD);
    hold(STICK_DOWN_LEFT, x < -STICK_DIAG_THRESHOLD && y > STICK_DIAG_THRESHOLD);
    hold(STICK_DOWN_RIGHT, x > STICK_DIAG_THRESHOLD && y > STICK_DIAG_THRESHOLD);
    return bits;
}

static const int PUSH_ORDER[] = {STICK_LEFT,     STICK_RIGHT,      STICK_UP,        STICK_DOWN,
                                 STICK_UP_RIGHT, STICK_DOWN_RIGHT, STICK_DOWN_LEFT, STICK_UP_LEFT};

// A changed position pushes every button that changed; an unchanged one is
// forgotten after the repeat time, so the next poll pushes its presses again.
static void stick_step(StickMemory &memory, Uint32 now, Sint16 x, Sint16 y, int offset)
{
    Uint32 bits = held_bits(x, y, offset);
    if (bits != memory.bits) {
        for (int button : PUSH_ORDER) {
            int n = button + offset;
            Uint32 bit = Uint32(1) << n;
            // The exclusive or picks out the buttons that differ: going from right to right and
            // down pushes 12 and 18, not 14 again.
            if ((bits ^ memory.bits) & bit)
                inp_push_button(n, (bits & bit) != 0);
        }
        memory.bits = bits;
        memory.time = now;
    } else if (Uint32(now - memory.time) > STICK_REPEAT_MS) {
        // The time stays as it was; the next poll sees a held stick as newly pressed and restarts
        // the interval. The unsigned subtraction survives the tick counter wrapping: from
        // 0xFFFFFFF0 to 20 gives 36.
        memory.bits = 0;
    }
}

void inp_stick_update()
{
    Uint32 now = plat_get_ticks();
    plat_joystick_update();
    Sint16 x = plat_joystick_get_axis(joystick, 0);
    Sint16 y = plat_joystick_get_axis(joystick, 1);
    stick_step(stick1, now, x, y, 0);
}

static void inp_stick2_update()
{
    Uint32 now = plat_get_ticks();
    stick_step(stick2, now, plat_second_stick_axis(0), plat_second_stick_axis(1), STICK2_OFFSET);
}

void inp_push_button(int button, bool pressed)
{
    SDL_Event event = plat_button_event(Uint8(button), pressed);
    plat_push_event(&event);
}

static void queue_typed(int8_t c)
{
    // A full ring drops the newest character and keeps the older ones in order.
    if (typed.count == INP_TYPED_MAX)
        return;
    // The free slot wraps round: with first 30 and count 3 it is 33 % 32 = 1.
    typed.chars[(typed.first + typed.count) % INP_TYPED_MAX] = c;
    typed.count++;
}

// One waiting character a poll, once the last one was taken.
static void hand_over_typed()
{
    // An untaken character is never overwritten; the others wait behind it.
    if (input.typed_char != 0 || typed.count == 0)
        return;
    input.typed_char = typed.chars[typed.first];
    typed.first = (typed.first + 1) % INP_TYPED_MAX;
    typed.count--;
}

void inp_type_char(int8_t c)
{
    queue_typed(c);
    hand_over_typed();
}

// Display pixels to canvas pixels: the presenter's reduction undone.
static void touch_at(int display_x, int display_y)
{
    input.touch_pending = 1;
    // Multiplying before the integer division keeps the precision that dividing first would lose.
    input.touch_x = int16_t(display_x * PLAT_CANVAS_W / PLAT_DISPLAY_W);
    input.touch_y = int16_t(display_y * PLAT_CANVAS_H / PLAT_DISPLAY_H);
}

static void translate(const SDL_Event &event)
{
    switch (event.type) {
    case SDL_JOYBUTTONDOWN:
        if (int8_t *flag = flag_of_button(event.jbutton.button))
            *flag = 1;
        break;
    case SDL_KEYDOWN:
        // Printable ASCII only: these codes fit a positive int8_t, which inp_take_char requires,
        // and 0 stays free to mean none.
        if (event.key.keysym.unicode >= 32 && event.key.keysym.unicode <= 126)
            queue_typed(int8_t(event.key.keysym.unicode));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            touch_at(event.button.x, event.button.y);
        break;
    default:
        break;
    }
}

void inp_poll()
{
    if (watch)
        watch(INP_CALL_POLL);
    // The sticks go before the drain so that their events raise flags in this same poll.
    inp_stick_update();
    inp_stick2_update();
    SDL_Event event;
    while (plat_poll_event(&event))
        translate(event);
    // After the drain, so a key read in this poll can be taken at once.
    hand_over_typed();
    if (!input.touch_pending) {
        input.touch_x = 0;
        input.touch_y = 0;
    }
}

int inp_take_up() { return take_flag(input.up); }
int inp_take_down() { return take_flag(input.down); }
int inp_take_left() { return take_flag(input.left); }
int inp_take_right() { return take_flag(input.right); }
int inp_take_up2() { return take_flag(input.up2); }
int inp_take_down2() { return take_flag(input.down2); }
int inp_take_left2() { return take_flag(input.left2); }
int inp_take_right2() { return take_flag(input.right2); }
int inp_take_page_up() { return take_flag(input.page_up); }
int inp_take_page_down() { return take_flag(input.page_down); }
int inp_take_confirm() { return take_flag(input.confirm); }
int inp_take_back() { return take_flag(input.back); }
int inp_take_broom() { return take_flag(input.broom); }
int inp_take_erase() { return take_flag(input.erase); }

int8_t inp_take_char()
{
    if (input.typed_char <= 0)
        return 0;
    int8_t c = input.typed_char;
    input.typed_char = 0;
    return c;
}

int8_t inp_take_next_char()
{
    int8_t c = inp_take_char();
    if (c != 0)
        return c;
    // The slot is now free, so the oldest waiting character can move in without another poll.
    hand_over_typed();
    return inp_take_char();
}
