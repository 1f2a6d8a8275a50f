// The handheld build: every operation passes straight through to its SDL.
// The additions: the second player's directions on the device's buttons, and
// a power-off (its signals) ending the game as a desktop close does.
#include "platform/platform.h"
#include "platform/platform_build.h"
#include "platform/stick_keys.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <initializer_list>

// The handheld's SDL build expects the game to export this; nothing here uses it.
extern "C" {
int SDL_videofd = 0;
}

// Up, down, left, right of the second player: two face buttons and the two
// shoulder buttons. Buttons 0 (confirm) and 2 (back) stay the first player's,
// all a two-player game needs besides the directions.
static const Uint8 SECOND_PLAYER_BUTTONS[STICK_KEY_DIRS] = {3, 1, 4, 5};

static SDL_Surface *display;

SDL_Surface *plat_set_video_mode(int width, int height, int bpp, Uint32 flags)
{
    stick_keys_release_all();
    display = SDL_SetVideoMode(width, height, bpp, flags);
    return display;
}

int plat_check_display() { return 1; } // the device's own display, always there

int plat_init(Uint32 flags) { return SDL_Init(flags); }
SDL_Surface *plat_display() { return display; }
SDL_Joystick *plat_second_pad() { return nullptr; }
int plat_show(SDL_Surface *surface) { return SDL_Flip(surface); }
SDL_Surface *plat_display_format(SDL_Surface *picture) { return SDL_DisplayFormat(picture); }

// A device powering off sends SIGTERM, then SIGKILL a few seconds later.
// The handler only notes it: the game saves and ends in the frame's sleep or
// at its next poll, outside the signal. The device's own SDL may handle
// none of these signals itself, so the game's handler replaces SDL's.
static volatile sig_atomic_t power_off;

static void note_power_off(int) { power_off = 1; }

static sigset_t caught; // the power-off signals the handler took
static bool catching;

void plat_route_quit_signals()
{
    struct sigaction act = {};
    act.sa_handler = note_power_off;
    sigemptyset(&act.sa_mask);
    sigemptyset(&caught);
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        struct sigaction old;
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler != SIG_IGN && sigaction(sig, &act, nullptr) == 0)
            catching = sigaddset(&caught, sig) == 0;
    }
}

// Saves and ends as a closed desktop window does. A quit request of SDL's
// own stays dropped: the device may send one for a button of its own.
[[noreturn]] static void power_off_now()
{
    plat_run_quit_hook();
    std::exit(0);
}

// A power-off during a frame's sleep ends the game there, at the frame's end
// as at the next poll, instead of sleeping the frame out first. The signals
// are held back while the sleep begins, so none slips in unseen before it.
void plat_sleep(Uint32 ms)
{
    sigset_t before;
    if (!catching || sigprocmask(SIG_BLOCK, &caught, &before) != 0) {
        SDL_Delay(ms);
        return;
    }
    struct timespec span = {time_t(ms / 1000), long(ms % 1000) * 1000000L};
    bool now = power_off || sigtimedwait(&caught, nullptr, &span) > 0;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (now)
        power_off_now();
}

// Every event stays queued for the poll at the sequence's end.
void plat_check_quit()
{
    if (power_off)
        power_off_now();
}

bool plat_stick_key_of(const SDL_Event &event, int *stick, int *dir, bool *down)
{
    if (event.type != SDL_JOYBUTTONDOWN && event.type != SDL_JOYBUTTONUP)
        return false;
    if (event.jbutton.which != 0)
        return false;
    for (int d = 0; d < STICK_KEY_DIRS; d++) {
        if (event.jbutton.button == SECOND_PLAYER_BUTTONS[d]) {
            *stick = 1;
            *dir = d;
            *down = event.type == SDL_JOYBUTTONDOWN;
            return true;
        }
    }
    return false;
}

// Outside a two-player game the button event itself goes on to the game too:
// these buttons keep their meaning on the other screens. In a two-player game
// they move the second player alone, so no step of theirs confirms, sweeps,
// leaves or erases.
int plat_poll_event(SDL_Event *event)
{
    for (;;) {
        if (power_off)
            power_off_now();
        if (!SDL_PollEvent(event))
            return 0;
        int stick, dir;
        bool down;
        if (!plat_stick_key_of(*event, &stick, &dir, &down))
            return 1;
        stick_keys_press(stick, dir, down);
        if (!plat_two_player())
            return 1;
    }
}
