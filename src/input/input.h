// Joystick buttons and the analog stick turned into edge-triggered flags.
// Every screen calls inp_reset on entry, inp_poll once a frame, then takes
// the flags it cares about.
#pragma once
#include <SDL.h>
#include <cstdint>

struct InputState {
    int8_t up;     // virtual button 11
    int8_t down;   // virtual button 12
    int8_t left;   // virtual button 13
    int8_t right;  // virtual button 14
    int8_t up2;    // second player
    int8_t down2;
    int8_t left2;
    int8_t right2;
    int8_t page_up;   // button 4
    int8_t page_down; // button 5
    int8_t confirm;   // button 0
    int8_t back;      // button 2
    int8_t broom;     // button 1
    int8_t erase;     // button 3
    int8_t touch_pending;
    int16_t touch_x; // canvas pixels
    int16_t touch_y;
    int8_t typed_char; // 0 for none
};

enum {
    STICK_UP = 11,
    STICK_DOWN = 12,
    STICK_LEFT = 13,
    STICK_RIGHT = 14,
    STICK_UP_LEFT = 15,
    STICK_UP_RIGHT = 16,
    STICK_DOWN_LEFT = 17,
    STICK_DOWN_RIGHT = 18,
};

// The second player's stick pushes the same eight buttons ten higher.
constexpr int STICK2_OFFSET = 10;
enum {
    STICK2_UP = STICK_UP + STICK2_OFFSET,       // 21
    STICK2_DOWN = STICK_DOWN + STICK2_OFFSET,   // 22
    STICK2_LEFT = STICK_LEFT + STICK2_OFFSET,   // 23
    STICK2_RIGHT = STICK_RIGHT + STICK2_OFFSET, // 24
};

constexpr int STICK_THRESHOLD = 16384;
constexpr int STICK_DIAG_THRESHOLD = 11585;
constexpr Uint32 STICK_REPEAT_MS = 100;

// Opens joystick 0, the first player's stick and buttons, after the video start-up (none when there is none).
void inp_open_joystick();
// Clears every flag, the touch and the typed characters, waiting ones too; returns 1.
int inp_reset();
// One poll, then a reset: nothing pressed so far reaches the next screen.
void inp_drop_pending();
// The one per-frame input step: both sticks, then the queue drained into flags and the next typed character (touch position 0 unless one is pending).
void inp_poll();
// Each returns 1 and lowers its flag when it was raised, otherwise 0.
int inp_take_up();
int inp_take_down();
int inp_take_left();
int inp_take_right();
int inp_take_up2();
int inp_take_down2();
int inp_take_left2();
int inp_take_right2();
int inp_take_page_up();
int inp_take_page_down();
int inp_take_confirm();
int inp_take_back();
int inp_take_broom();
int inp_take_erase();
// The typed character (and clears it) when above 0, otherwise 0.
int8_t inp_take_char();
// The handed-over character, else the next one waiting, else 0: for a screen that ends with some still waiting.
int8_t inp_take_next_char();
// Queues a character behind those typed before (a tap on the on-screen keyboard); handed over at once when none waits.
void inp_type_char(int8_t c);
// The record itself, to read the touch and raise flags directly.
InputState &inp_state();

// The test seam: a watcher sees each reset and each poll before it runs; null for none.
enum InpCall { INP_CALL_RESET, INP_CALL_POLL };
typedef void (*InpWatch)(InpCall call);
void inp_set_watch(InpWatch watch);
