// The parts of the layer all three builds share: the clock, the event queue, the
// sticks (pads and the keys standing in for them) and the quit hook.
#include "platform/platform.h"
#include "platform/platform_build.h"
#include "platform/stick_keys.h"

#include <csignal>

// Each of these is null until its setter is called, and setting null undoes it: the clock, sleep,
// entropy, file and axis readers then fall back to the real source, while a null hook is just
// skipped.
static PlatClock clock_source;
static PlatDelay delay_source;
static PlatEntropy entropy_source;
static PlatFlipHook flip_hook;
static PlatFileOpen file_open;
static PlatAxisSource axis_source;
static void (*quit_hook)();
static void (*save_hook)();
static bool two_player;

void plat_set_clock(PlatClock clock) { clock_source = clock; }
void plat_set_delay(PlatDelay delay) { delay_source = delay; }
void plat_set_entropy(PlatEntropy entropy) { entropy_source = entropy; }
void plat_set_flip_hook(PlatFlipHook hook) { flip_hook = hook; }
void plat_set_file_open(PlatFileOpen open) { file_open = open; }
void plat_set_axis_source(PlatAxisSource source) { axis_source = source; }
void plat_set_quit_hook(void (*hook)()) { quit_hook = hook; }
void plat_set_save_hook(void (*hook)()) { save_hook = hook; }
void plat_set_two_player(bool on) { two_player = on; }
bool plat_two_player() { return two_player; }

void plat_run_quit_hook()
{
    if (quit_hook)
        quit_hook();
}

void plat_catch_signals()
{
    plat_route_quit_signals();
    std::signal(SIGPIPE, SIG_IGN); // a write to a closed pipe fails instead of killing
}

void plat_run_save_hook()
{
    if (save_hook)
        save_hook();
}

Uint32 plat_get_ticks() { return clock_source ? clock_source() : SDL_GetTicks(); }
Uint32 plat_entropy() { return entropy_source ? entropy_source() : plat_system_entropy(); }

void plat_delay(Uint32 ms)
{
    if (delay_source)
        delay_source(ms);
    else
        plat_sleep(ms);
}

int plat_flip(SDL_Surface *display)
{
    // A hook that returns 0 ends the flip here: nothing is shown, and the caller gets the same 0
    // that a shown frame gives.
    if (flip_hook && !flip_hook(display))
        return 0;
    return plat_show(display);
}

FILE *plat_open_file(const char *path, const char *mode)
{
    return file_open ? file_open(path, mode) : std::fopen(path, mode);
}

int plat_push_event(SDL_Event *event) { return SDL_PushEvent(event); }

SDL_Event plat_button_event(Uint8 button, bool down)
{
    SDL_Event event = {};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.type = event.type;
    // The handheld reads the second player's directions from device 0 only, so a made press of
    // button 3, once polled, moves that player up as a real one does.
    event.jbutton.which = 0;
    event.jbutton.button = button;
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// Call it once a frame, before the axes are read: they keep this sample until the next call, and a
// second call would drop a tap that was already polled.
void plat_joystick_update()
{
    SDL_JoystickUpdate();
    stick_keys_sample();
}

// A key held for a direction wins over the pad on that axis.
static Sint16 stick_axis(int stick, SDL_Joystick *pad, int axis)
{
    // Opposite keys held together cancel to 0, so the pad then decides the axis.
    Sint16 keys = stick_keys_axis(stick, axis);
    if (keys != 0)
        return keys;
    // Asked in place of the pad, and also when there is none.
    if (axis_source)
        return axis_source(stick, axis);
    return pad ? SDL_JoystickGetAxis(pad, axis) : 0;
}

Sint16 plat_joystick_get_axis(SDL_Joystick *joystick, int axis) { return stick_axis(0, joystick, axis); }
Sint16 plat_second_stick_axis(int axis) { return stick_axis(1, plat_second_pad(), axis); }
