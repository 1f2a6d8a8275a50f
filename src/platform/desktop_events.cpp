// The stand-in for the handheld's controls on a desktop and in a browser,
// translated inside the poll: the keyboard becomes the pad, the mouse the touch screen, and the
// window's own events (close, minimise, uncover) are handled here.
#include "platform/desktop_window.h"
#include "platform/platform.h"
#include "platform/platform_build.h"
#include "platform/stick_keys.h"

#include <csignal>
#include <cstdlib>
#include <initializer_list>

struct KeyButton {
    SDLKey key;
    Uint8 button;
};

static const KeyButton KEY_BUTTONS[] = {
    {SDLK_RETURN, 0},   {SDLK_KP_ENTER, 0}, {SDLK_SPACE, 1},  {SDLK_LCTRL, 1},
    {SDLK_ESCAPE, 2},   {SDLK_BACKSPACE, 3}, {SDLK_PAGEUP, 4}, {SDLK_PAGEDOWN, 5},
};

struct KeyDirection {
    SDLKey key;
    int stick;
    int dir;
};

static const KeyDirection KEY_DIRECTIONS[] = {
    {SDLK_UP, 0, STICK_KEY_UP},   {SDLK_DOWN, 0, STICK_KEY_DOWN},
    {SDLK_LEFT, 0, STICK_KEY_LEFT}, {SDLK_RIGHT, 0, STICK_KEY_RIGHT},
    {SDLK_w, 1, STICK_KEY_UP},    {SDLK_s, 1, STICK_KEY_DOWN},
    {SDLK_a, 1, STICK_KEY_LEFT},  {SDLK_d, 1, STICK_KEY_RIGHT},
};

// One key can give two events (Space: the broom button and a typed blank).
constexpr int PENDING_MAX = 4;
static SDL_Event pending[PENDING_MAX];
static int pending_count;

static void emit(const SDL_Event &event)
{
    if (pending_count < PENDING_MAX)
        pending[pending_count++] = event;
}

static bool take_pending(SDL_Event *event)
{
    if (pending_count == 0)
        return false;
    *event = pending[0];
    for (int i = 1; i < pending_count; i++)
        pending[i - 1] = pending[i];
    pending_count--;
    return true;
}

bool plat_stick_key_of(const SDL_Event &event, int *stick, int *dir, bool *down)
{
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP)
        return false;
    for (const KeyDirection &k : KEY_DIRECTIONS) {
        if (event.key.keysym.sym == k.key) {
            *stick = k.stick;
            *dir = k.dir;
            *down = event.type == SDL_KEYDOWN;
            return true;
        }
    }
    return false;
}

SDL_Joystick *plat_second_pad()
{
    static SDL_Joystick *pad;
    static bool looked;
    if (!looked && SDL_WasInit(SDL_INIT_JOYSTICK)) {
        looked = true;
        if (SDL_NumJoysticks() > 1)
            pad = SDL_JoystickOpen(1);
    }
    return pad;
}

// A closed window ends the game as the menu's EXIT does.
[[noreturn]] static void quit_now()
{
    plat_run_quit_hook();
    std::exit(0);
}

// SDL turns SIGTERM into a window close, which saves a running game; a
// hang-up and a quit from the terminal get the same handler, in place of
// SDL's own for SIGQUIT, which ends the game unsaved. A signal the starter
// chose to ignore (nohup) stays ignored.
void plat_route_quit_signals()
{
    struct sigaction term;
    if (sigaction(SIGTERM, nullptr, &term) == 0 && term.sa_handler != SIG_DFL && term.sa_handler != SIG_IGN) {
        for (int sig : {SIGHUP, SIGQUIT}) {
            struct sigaction old;
            if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
                sigaction(sig, &term, nullptr);
        }
    }
}

void plat_sleep(Uint32 ms) { SDL_Delay(ms); }

// Only looks: every event stays queued for the poll at the sequence's end.
void plat_check_quit()
{
    static SDL_Event queued[128];
    SDL_PumpEvents();
    int n = SDL_PeepEvents(queued, 128, SDL_PEEKEVENT, SDL_ALLEVENTS);
    for (int i = 0; i < n; i++)
        if (queued[i].type == SDL_QUIT)
            quit_now();
}

// An arcade game must not run on behind a minimised window: wait here.
static void wait_until_restored()
{
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT)
            quit_now();
        if (event.type == SDL_ACTIVEEVENT && (event.active.state & SDL_APPACTIVE) && event.active.gain)
            return;
    }
}

static void on_active(const SDL_ActiveEvent &active)
{
    if (active.gain || !(active.state & (SDL_APPACTIVE | SDL_APPINPUTFOCUS)))
        return;
    stick_keys_release_all(); // their releases go to another window
    if (active.state & SDL_APPACTIVE) {
        wait_until_restored();
        window_redraw();
    }
}

static bool is_fullscreen_toggle(const SDL_keysym &key)
{
    return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT));
}

static void translate_key(const SDL_Event &event)
{
    const SDL_keysym &key = event.key.keysym;
    const bool down = event.type == SDL_KEYDOWN;
    if (is_fullscreen_toggle(key)) {
        if (down)
            window_toggle_fullscreen();
        return;
    }
    if (key.sym == SDLK_F12) {
        if (down)
            plat_save_screenshot();
        return;
    }
    int stick, dir;
    bool pressed;
    if (plat_stick_key_of(event, &stick, &dir, &pressed))
        stick_keys_press(stick, dir, pressed);
    for (const KeyButton &k : KEY_BUTTONS)
        if (key.sym == k.key)
            emit(plat_button_event(k.button, down));
    if (down && key.unicode >= 32 && key.unicode <= 126)
        emit(event); // a typed character: the input takes it from the key event
}

// The picture's borders in full screen are no touch.
static void translate_mouse(const SDL_Event &event)
{
    int x, y;
    if (!window_to_display(event.button.x, event.button.y, &x, &y))
        return;
    SDL_Event out = event;
    out.button.x = Uint16(x);
    out.button.y = Uint16(y);
    emit(out);
}

static void translate(const SDL_Event &event)
{
    switch (event.type) {
    case SDL_QUIT:
        quit_now();
    case SDL_ACTIVEEVENT:
        on_active(event.active);
        return;
    case SDL_VIDEOEXPOSE:
        window_redraw();
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translate_key(event);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        translate_mouse(event);
        return;
    case SDL_MOUSEMOTION:
        return;
    default:
        emit(event);
    }
}

int plat_poll_event(SDL_Event *event)
{
    for (;;) {
        if (take_pending(event))
            return 1;
        SDL_Event raw;
        if (!SDL_PollEvent(&raw))
            return 0;
        translate(raw);
    }
}
