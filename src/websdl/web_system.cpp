// The browser build's stand-ins for SDL's start-up, clock, sleep, event
// queue, pads and files. Events come from the page's listeners (sdl.js)
// as SDL 1.2 events; the clock is the page's, and a sleep hands control back
// to the browser (Asyncify) so the page stays alive while the game waits.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "websdl/web_system.h"

static char error_text[128];
static Uint32 initialised;

// The text as given: the game never shows SDL's errors, it only tests for them.
void SDL_SetError(const char *fmt, ...)
{
    std::snprintf(error_text, sizeof error_text, "%s", fmt);
}
char *SDL_GetError() { return error_text; }

int SDL_Init(Uint32 flags)
{
    initialised |= flags;
    if (flags & SDL_INIT_JOYSTICK)
        emscripten_sample_gamepad_data();
    return 0;
}

int SDL_InitSubSystem(Uint32 flags) { return SDL_Init(flags); }
Uint32 SDL_WasInit(Uint32 flags) { return initialised & flags; }

// The page shows that the game has ended and how to start it again.
EM_JS(void, web_game_ended, (), { if (Module.talvorEnded) Module.talvorEnded(); });

void SDL_Quit()
{
    initialised = 0;
    web_game_ended();
}

int SDL_ShowCursor(int) { return 0; }
int SDL_EnableUNICODE(int) { return 1; }
void SDL_WM_SetCaption(const char *, const char *) {}

// ---- clock and sleep ----

EM_JS(double, web_now, (), { return performance.now(); });

static double clock_zero = -1;

Uint32 SDL_GetTicks()
{
    double now = web_now();
    if (clock_zero < 0)
        clock_zero = now;
    return Uint32(now - clock_zero);
}

// The page's wait (sdl.js) hands control back to the browser until then.
EM_ASYNC_JS(void, web_sleep_until, (double deadline), { await Module.talvorWait.until(deadline); });

// At least ms, until the clock has moved on by ms whole milliseconds.
void SDL_Delay(Uint32 ms)
{
    double now = web_now();
    if (clock_zero < 0)
        clock_zero = now;
    double whole = double(Uint32(now - clock_zero));
    web_sleep_until(clock_zero + whole + ms);
}

// A frame never ends sooner than 60 ms after it began, however late the one
// before it ended: the wait ends when the clock reads the deadline, never
// earlier to make up for a stall.
void web_wait_until_tick(Uint32 tick)
{
    SDL_GetTicks();
    web_sleep_until(clock_zero + double(tick));
}

// ---- events ----

constexpr int QUEUE_SIZE = 128;
static SDL_Event queue[QUEUE_SIZE];
static int queue_head, queue_count;

static bool queue_add(const SDL_Event &event)
{
    if (queue_count == QUEUE_SIZE)
        return false;
    queue[(queue_head + queue_count) % QUEUE_SIZE] = event;
    queue_count++;
    return true;
}

// The page's next event as five numbers: kind, then what it carries; 0 when there is none.
EM_JS(int, web_take_page_event, (int *out), {
    var q = Module.talvorEvents;
    if (!q || q.length == 0)
        return 0;
    var e = q.shift();
    for (var i = 0; i < 4; i++)
        HEAP32[(out >> 2) + i] = e[i + 1] | 0;
    return e[0];
});

enum PageEvent { PAGE_KEY_DOWN = 1, PAGE_KEY_UP, PAGE_MOUSE_DOWN, PAGE_MOUSE_UP, PAGE_HIDDEN, PAGE_SHOWN };

static SDL_Event page_event(int kind, const int *v)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    switch (kind) {
    case PAGE_KEY_DOWN:
    case PAGE_KEY_UP:
        e.type = kind == PAGE_KEY_DOWN ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = kind == PAGE_KEY_DOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLKey(v[0]);
        e.key.keysym.unicode = Uint16(v[1]);
        e.key.keysym.mod = SDLMod(v[2]);
        break;
    case PAGE_MOUSE_DOWN:
    case PAGE_MOUSE_UP:
        e.type = kind == PAGE_MOUSE_DOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = kind == PAGE_MOUSE_DOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = Uint16(v[0]);
        e.button.y = Uint16(v[1]);
        break;
    default: // the page hidden or shown again, as a window minimised or restored
        e.type = SDL_ACTIVEEVENT;
        e.active.gain = kind == PAGE_SHOWN ? 1 : 0;
        e.active.state = SDL_APPACTIVE;
    }
    return e;
}

// ---- pads (the browser's Gamepad API) ----

constexpr int PAD_COUNT = 2;
constexpr int PAD_BUTTONS = 6;

struct _SDL_Joystick {
    int index;
};

static _SDL_Joystick pads[PAD_COUNT] = {{0}, {1}};
static bool pad_button_down[PAD_COUNT][PAD_BUTTONS];
static Sint16 pad_axis[PAD_COUNT][2];

int SDL_NumJoysticks() { return PAD_COUNT; }
SDL_Joystick *SDL_JoystickOpen(int index) { return index >= 0 && index < PAD_COUNT ? &pads[index] : nullptr; }
int SDL_JoystickEventState(int state) { return state; }

static Sint16 axis_value(double v)
{
    double scaled = v * 32767.0;
    return Sint16(scaled < -32768 ? -32768 : scaled > 32767 ? 32767 : scaled);
}

// Standard pad layout: buttons 12-15 are the cross, which stands in for the stick.
static void sample_pad(int n)
{
    EmscriptenGamepadEvent pad;
    bool have = emscripten_get_gamepad_status(n, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected;
    for (int axis = 0; axis < 2; axis++) {
        double v = have && pad.numAxes > axis ? pad.axis[axis] : 0;
        if (have && pad.numButtons > 15) {
            int minus = axis == 0 ? 14 : 12, plus = axis == 0 ? 15 : 13;
            if (pad.digitalButton[minus])
                v = -1;
            if (pad.digitalButton[plus])
                v = 1;
        }
        pad_axis[n][axis] = axis_value(v);
    }
    for (int b = 0; b < PAD_BUTTONS; b++) {
        bool down = have && pad.numButtons > b && pad.digitalButton[b];
        if (down == pad_button_down[n][b])
            continue;
        pad_button_down[n][b] = down;
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        e.jbutton.which = Uint8(n);
        e.jbutton.button = Uint8(b);
        e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        queue_add(e);
    }
}

void SDL_JoystickUpdate()
{
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS)
        return;
    for (int n = 0; n < PAD_COUNT; n++)
        sample_pad(n);
}

Sint16 SDL_JoystickGetAxis(SDL_Joystick *pad, int axis)
{
    return pad && axis >= 0 && axis < 2 ? pad_axis[pad->index][axis] : 0;
}

// The page's events, the pads' buttons, into the event queue.
static void web_pump_events()
{
    int values[4];
    int kind;
    while (queue_count < QUEUE_SIZE && (kind = web_take_page_event(values)) != 0)
        queue_add(page_event(kind, values));
    if (initialised & SDL_INIT_JOYSTICK)
        SDL_JoystickUpdate();
}

void SDL_PumpEvents() { web_pump_events(); }

int SDL_PollEvent(SDL_Event *event)
{
    web_pump_events();
    if (queue_count == 0)
        return 0;
    if (event) {
        *event = queue[queue_head];
        queue_head = (queue_head + 1) % QUEUE_SIZE;
        queue_count--;
    }
    return 1;
}

int SDL_PushEvent(SDL_Event *event) { return queue_add(*event) ? 0 : -1; }

// Peeking and taking, of every kind of event; adding as SDL_PushEvent.
int SDL_PeepEvents(SDL_Event *events, int numevents, SDL_eventaction action, Uint32)
{
    if (action == SDL_ADDEVENT) {
        int added = 0;
        while (added < numevents && queue_add(events[added]))
            added++;
        return added;
    }
    int n = numevents < queue_count ? numevents : queue_count;
    for (int i = 0; i < n; i++)
        events[i] = queue[(queue_head + i) % QUEUE_SIZE];
    if (action == SDL_GETEVENT) {
        queue_head = (queue_head + n) % QUEUE_SIZE;
        queue_count -= n;
    }
    return n;
}

int SDL_WaitEvent(SDL_Event *event)
{
    while (!SDL_PollEvent(event))
        SDL_Delay(10);
    return 1;
}

// ---- files ----

// The page stores the game's files in IndexedDB after each rename that
// finishes a write (src/platform/web/pre.js); a sync of its own here would wait on the
// browser in the middle of a frame, or of the page being left.
extern "C" int fsync(int) { return 0; }

Uint8 *web_read_file(const char *path, size_t *size)
{
    FILE *f = std::fopen(path, "rb");
    if (!f)
        return nullptr;
    long n = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    Uint8 *bytes = n >= 0 && std::fseek(f, 0, SEEK_SET) == 0 ? static_cast<Uint8 *>(std::malloc(size_t(n) + 1)) : nullptr;
    if (bytes && std::fread(bytes, 1, size_t(n), f) != size_t(n)) {
        std::free(bytes);
        bytes = nullptr;
    }
    std::fclose(f);
    *size = size_t(n);
    return bytes;
}

// A file read whole into memory: the mixer takes a picture of it at once.
static int mem_seek(SDL_RWops *rw, int offset, int whence)
{
    Uint8 *base = rw->hidden.mem.base, *stop = rw->hidden.mem.stop;
    Uint8 *at = whence == RW_SEEK_SET ? base + offset : whence == RW_SEEK_CUR ? rw->hidden.mem.here + offset : stop + offset;
    if (at < base)
        at = base;
    if (at > stop)
        at = stop;
    rw->hidden.mem.here = at;
    return int(at - base);
}

static int mem_read(SDL_RWops *rw, void *ptr, int size, int maxnum)
{
    if (size <= 0 || maxnum <= 0)
        return 0;
    int avail = int(rw->hidden.mem.stop - rw->hidden.mem.here) / size;
    int n = maxnum < avail ? maxnum : avail;
    std::memcpy(ptr, rw->hidden.mem.here, size_t(n) * size_t(size));
    rw->hidden.mem.here += n * size;
    return n;
}

static int mem_write(SDL_RWops *, const void *, int, int) { return -1; }

static int mem_close(SDL_RWops *rw)
{
    if (rw->type == 1) // owns its bytes (read from a file)
        std::free(rw->hidden.mem.base);
    std::free(rw);
    return 0;
}

static SDL_RWops *mem_rw(Uint8 *bytes, int size, Uint32 owns)
{
    SDL_RWops *rw = static_cast<SDL_RWops *>(std::calloc(1, sizeof(SDL_RWops)));
    if (!rw)
        return nullptr;
    rw->seek = mem_seek;
    rw->read = mem_read;
    rw->write = mem_write;
    rw->close = mem_close;
    rw->type = owns;
    rw->hidden.mem.base = rw->hidden.mem.here = bytes;
    rw->hidden.mem.stop = bytes + size;
    return rw;
}

SDL_RWops *SDL_RWFromConstMem(const void *mem, int size)
{
    return mem_rw(static_cast<Uint8 *>(const_cast<void *>(mem)), size, 0);
}

SDL_RWops *SDL_RWFromFile(const char *file, const char *)
{
    size_t size = 0;
    Uint8 *bytes = web_read_file(file, &size);
    if (!bytes)
        return nullptr;
    SDL_RWops *rw = mem_rw(bytes, int(size), 1);
    if (!rw)
        std::free(bytes);
    return rw;
}
