/* Loaded into the real game (LD_PRELOAD) by the tests that play it without a
 * window: SDL's dummy video driver, on the desktop build or a handheld
 * package under qemu. Every frame shown (SDL_Flip, or the desktop's one
 * SDL_UpdateRect a frame) is one step of the probe:
 *
 * - PROBE_DISPLAY=1: until the presses begin, the display as display.bmp,
 *   replaced whole each frame;
 * - presses: a file "probe-press" put in the game's folder holds button
 *   numbers (or "-" for none); the probe takes it away and pushes one as a
 *   pad's press each frame, then writes "probe-pressed";
 * - PROBE_FIELD_AFTER=k: k frames after the last press, writes "probe-field"
 *   with a hash of the field's part of the display (the first field seen);
 * - PROBE_LOG=path: one line a frame once the presses began, "frame hash",
 *   "frame music" for each track started (Mix_PlayMusic) and "frame wrote
 *   NAME" for each file the game put in place (rename);
 * - PROBE_FAST_CLOCK=1: the game's clock is the probe's own, moved on by the
 *   game's waits (SDL_Delay, or the handheld's sigtimedwait) instead of sleeping
 *   them, so every run plays the same frames (each waited millisecond sleeps
 *   PROBE_SLEEP_US microseconds, 100 unless set);
 * - PROBE_FIXED_SEED=1: the system's random source reads zeros, so with the
 *   probe's clock every start deals the same game. */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define PRESS_MAX 20000

/* The field in display pixels: the canvas rectangle 18..656 x 128..588 reduced by 5/2. */
#define FIELD_X1 8
#define FIELD_Y1 52
#define FIELD_X2 262
#define FIELD_Y2 235

static int presses[PRESS_MAX];
static int press_count, press_next;
static long frame, presses_began = -1, last_press = -1;
static int field_written;
static FILE *log_file;
static pthread_t main_thread;
static Uint32 fake_now;

static void *next_symbol(const char *name) { return dlsym(RTLD_NEXT, name); }

static int env_on(const char *name)
{
    const char *v = getenv(name);
    return v && strcmp(v, "1") == 0;
}

__attribute__((constructor)) static void probe_start(void)
{
    main_thread = pthread_self();
    const char *path = getenv("PROBE_LOG");
    if (path)
        log_file = fopen(path, "w");
}

static int on_main_thread(void) { return pthread_equal(pthread_self(), main_thread); }

Uint32 SDL_GetTicks(void)
{
    static Uint32 (*next)(void);
    if (!next)
        next = (Uint32(*)(void))next_symbol("SDL_GetTicks");
    if (env_on("PROBE_FAST_CLOCK") && on_main_thread())
        return fake_now;
    return next();
}

static int fast_clock(void) { return env_on("PROBE_FAST_CLOCK") && on_main_thread(); }

/* Real microseconds a waited millisecond takes: the audio thread gets its turns. */
static long sleep_us(Uint32 ms)
{
    const char *us = getenv("PROBE_SLEEP_US");
    return (us ? atol(us) : 100) * (long)ms;
}

void SDL_Delay(Uint32 ms)
{
    static void (*next)(Uint32);
    if (!next)
        next = (void (*)(Uint32))next_symbol("SDL_Delay");
    if (fast_clock()) {
        fake_now += ms;
        usleep((useconds_t)sleep_us(ms));
        return;
    }
    next(ms);
}

/* The handheld's frame sleep, which a power-off signal ends: the signal still
 * does, over the shortened sleep; a sleep that runs out moves the clock on. */
int sigtimedwait(const sigset_t *set, siginfo_t *info, const struct timespec *timeout)
{
    static int (*next)(const sigset_t *, siginfo_t *, const struct timespec *);
    if (!next)
        next = (int (*)(const sigset_t *, siginfo_t *, const struct timespec *))next_symbol("sigtimedwait");
    if (!timeout || !fast_clock())
        return next(set, info, timeout);
    Uint32 ms = (Uint32)(timeout->tv_sec * 1000 + timeout->tv_nsec / 1000000);
    long us = sleep_us(ms);
    struct timespec shorter = {us / 1000000, (us % 1000000) * 1000};
    int got = next(set, info, &shorter);
    if (got < 0)
        fake_now += ms;
    return got;
}

static int is_urandom(const char *path) { return path && strcmp(path, "/dev/urandom") == 0; }

static int open_as(const char *name, const char *path, int flags, va_list ap)
{
    int (*next)(const char *, int, ...) = (int (*)(const char *, int, ...))next_symbol(name);
    mode_t mode = (flags & O_CREAT) ? (mode_t)va_arg(ap, int) : 0;
    if (is_urandom(path) && env_on("PROBE_FIXED_SEED"))
        path = "/dev/zero";
    return next(path, flags, mode);
}

/* open and open64 alike: a C library may send the game's opens through either. */
#define PROBE_OPEN(name)                           \
    int name(const char *path, int flags, ...)     \
    {                                              \
        va_list ap;                                \
        va_start(ap, flags);                       \
        int fd = open_as(#name, path, flags, ap);  \
        va_end(ap);                                \
        return fd;                                 \
    }
PROBE_OPEN(open)
PROBE_OPEN(open64)

int Mix_PlayMusic(Mix_Music *music, int loops)
{
    static int (*next)(Mix_Music *, int);
    if (!next)
        next = (int (*)(Mix_Music *, int))next_symbol("Mix_PlayMusic");
    if (log_file && presses_began >= 0)
        fprintf(log_file, "%ld music\n", frame - presses_began);
    return next(music, loops);
}

int rename(const char *from, const char *to)
{
    static int (*next)(const char *, const char *);
    if (!next)
        next = (int (*)(const char *, const char *))next_symbol("rename");
    int done = next(from, to);
    if (done == 0 && log_file && presses_began >= 0 && strncmp(to, "probe-", 6) != 0)
        fprintf(log_file, "%ld wrote %s\n", frame - presses_began, to);
    return done;
}

static void take_press_file(void)
{
    FILE *f = fopen("probe-press", "r");
    if (!f)
        return;
    char word[16];
    press_count = press_next = 0;
    while (press_count < PRESS_MAX && fscanf(f, "%15s", word) == 1)
        presses[press_count++] = strcmp(word, "-") == 0 ? -1 : atoi(word);
    fclose(f);
    unlink("probe-press");
    presses_began = frame;
}

static void push_button(int button)
{
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.type = SDL_JOYBUTTONDOWN;
    e.jbutton.button = (Uint8)button;
    e.jbutton.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    e.type = SDL_JOYBUTTONUP;
    e.jbutton.type = SDL_JOYBUTTONUP;
    e.jbutton.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

/* FNV-1a over the field's display pixels, read at the picture's scale. */
static uint32_t field_hash(SDL_Surface *s, int left, int top, int scale)
{
    uint32_t h = 2166136261u;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) < 0)
        return 0;
    int bpp = s->format->BytesPerPixel;
    for (int y = FIELD_Y1; y < FIELD_Y2; y++)
        for (int x = FIELD_X1; x < FIELD_X2; x++) {
            const Uint8 *p = (const Uint8 *)s->pixels + (top + y * scale) * s->pitch + (left + x * scale) * bpp;
            for (int b = 0; b < bpp; b++)
                h = (h ^ p[b]) * 16777619u;
        }
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    return h;
}

static void write_field(uint32_t hash)
{
    FILE *f = fopen("probe-field.part", "w");
    if (!f)
        return;
    fprintf(f, "%08x\n", hash);
    fclose(f);
    rename("probe-field.part", "probe-field");
}

static void frame_shown(SDL_Surface *s, int left, int top, int scale)
{
    frame++;
    if (presses_began < 0 || press_next >= press_count)
        take_press_file();
    if (presses_began < 0) {
        if (env_on("PROBE_DISPLAY") && SDL_SaveBMP(s, "display.bmp.part") == 0)
            rename("display.bmp.part", "display.bmp");
        return;
    }
    uint32_t hash = 0;
    if (log_file || getenv("PROBE_FIELD_AFTER"))
        hash = field_hash(s, left, top, scale);
    if (log_file) {
        fprintf(log_file, "%ld %08x\n", frame - presses_began, hash);
        fflush(log_file);
    }
    if (press_next < press_count) {
        int button = presses[press_next++];
        if (button >= 0)
            push_button(button);
        last_press = frame;
        if (press_next == press_count)
            close(open("probe-pressed", O_WRONLY | O_CREAT, 0644));
    }
    const char *after = getenv("PROBE_FIELD_AFTER");
    if (after && !field_written && last_press >= 0 && press_next == press_count && frame - last_press >= atol(after)) {
        write_field(hash);
        field_written = 1;
    }
}

int SDL_Flip(SDL_Surface *screen)
{
    static int (*next)(SDL_Surface *);
    if (!next)
        next = (int (*)(SDL_Surface *))next_symbol("SDL_Flip");
    if (screen)
        frame_shown(screen, 0, 0, screen->w / 320 > 0 ? screen->w / 320 : 1);
    return next ? next(screen) : -1;
}

void SDL_UpdateRect(SDL_Surface *screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h)
{
    static void (*next)(SDL_Surface *, Sint32, Sint32, Uint32, Uint32);
    if (!next)
        next = (void (*)(SDL_Surface *, Sint32, Sint32, Uint32, Uint32))next_symbol("SDL_UpdateRect");
    /* The desktop hands over only the rows that changed, one update a frame,
     * as wide as its picture, which stands centred in the window. */
    if (screen && w >= 320 && w % 320 == 0 && h >= 1) {
        int scale = (int)(w / 320);
        frame_shown(screen, x, (screen->h - 240 * scale) / 2, scale);
    }
    next(screen, x, y, w, h);
}
