// The handheld build: every operation passes straight through to its SDL.
// The one addition: the second player's directions on the device's buttons.
#include "platform/platform.h"
#include "platform/platform_build.h"
#include "platform/stick_keys.h"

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
void plat_check_quit() {} // the device has no window; quit requests are dropped
SDL_Joystick *plat_second_pad() { return nullptr; }
int plat_show(SDL_Surface *surface) { return SDL_Flip(surface); }
SDL_Surface *plat_display_format(SDL_Surface *picture) { return SDL_DisplayFormat(picture); }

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
