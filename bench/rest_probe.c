/* Loaded into the real game (LD_PRELOAD) to see how it rests between frames:
 * taps the given keys, then over a window of time reads the process's
 * processor time and voluntary context switches (all its threads) from /proc
 * and the gaps between the frames it shows, writes them to a file and ends
 * the process. Settings, all in milliseconds from the game's first poll:
 *   REST_KEYS   keys to tap, "name@ms,name@ms" (names: return, down)
 *   REST_FROM   start of the window        REST_FOR   its length
 *   REST_OUT    the file for the figures: "cpu_ms switches frames mean_ms min_ms max_ms peak_kib"
 * Or, for start-up, with REST_FIRST_FRAME=n: at the n-th update of the
 * window writes "ms_since_REST_T0 cpu_ms" (REST_T0: CLOCK_REALTIME in ns,
 * taken just before the program started) to REST_OUT and ends the process.
 */
#define _GNU_SOURCE
#include <SDL.h>
#include <dirent.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static double first_poll = -1, window_from, window_for;
static int started;
static double cpu0, switches0;
static long frames;
static double last_frame, gap_sum, gap_min = 1e9, gap_max;
static const char *keys;

static double peak_kib(void)
{
    FILE *f = fopen("/proc/self/status", "r");
    char line[128];
    double peak = 0;
    while (f && fgets(line, sizeof line, f))
        if (!strncmp(line, "VmHWM:", 6))
            peak = atof(line + 6);
    if (f)
        fclose(f);
    return peak;
}

static double cpu_ms(void)
{
    FILE *f = fopen("/proc/self/stat", "r");
    char buf[1024];
    size_t n = f ? fread(buf, 1, sizeof buf - 1, f) : 0;
    if (f)
        fclose(f);
    buf[n] = 0;
    char *p = strrchr(buf, ')');
    unsigned long utime = 0, stime = 0;
    if (p)
        sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime);
    return (utime + stime) * 1000.0 / sysconf(_SC_CLK_TCK);
}

static double voluntary_switches(void)
{
    double total = 0;
    DIR *d = opendir("/proc/self/task");
    struct dirent *e;
    while (d && (e = readdir(d))) {
        if (e->d_name[0] == '.')
            continue;
        char path[300], line[128];
        snprintf(path, sizeof path, "/proc/self/task/%s/status", e->d_name);
        FILE *f = fopen(path, "r");
        while (f && fgets(line, sizeof line, f))
            if (!strncmp(line, "voluntary_ctxt_switches:", 24))
                total += atof(line + 24);
        if (f)
            fclose(f);
    }
    if (d)
        closedir(d);
    return total;
}

static void tap(SDLKey key)
{
    static int (*push)(SDL_Event *);
    if (!push)
        push = (int (*)(SDL_Event *))dlsym(RTLD_NEXT, "SDL_PushEvent");
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    push(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    push(&e);
}

/* Taps the keys whose time has come, each once. */
static void tap_due(double t)
{
    while (keys && *keys) {
        const char *at = strchr(keys, '@');
        if (!at || atof(at + 1) > t)
            return;
        tap(strncmp(keys, "down", 4) == 0 ? SDLK_DOWN : SDLK_RETURN);
        keys = strchr(at, ',');
        if (keys)
            keys++;
    }
}

static void finish(void)
{
    double cpu = cpu_ms() - cpu0, sw = voluntary_switches() - switches0;
    FILE *f = fopen(getenv("REST_OUT"), "w");
    if (f) {
        fprintf(f, "%.1f %.0f %ld %.2f %.2f %.2f %.0f\n", cpu, sw, frames, frames > 1 ? gap_sum / (frames - 1) : 0,
                gap_min, gap_max, peak_kib());
        fclose(f);
    }
    _exit(0);
}

int SDL_PollEvent(SDL_Event *event)
{
    static int (*real)(SDL_Event *);
    if (!real)
        real = (int (*)(SDL_Event *))dlsym(RTLD_NEXT, "SDL_PollEvent");
    double t = now_ms();
    if (first_poll < 0) {
        first_poll = t;
        keys = getenv("REST_KEYS");
        window_from = atof(getenv("REST_FROM") ? getenv("REST_FROM") : "5000");
        window_for = atof(getenv("REST_FOR") ? getenv("REST_FOR") : "10000");
    }
    t -= first_poll;
    tap_due(t);
    if (!started && t >= window_from) {
        started = 1;
        cpu0 = cpu_ms();
        switches0 = voluntary_switches();
    } else if (started && t >= window_from + window_for) {
        finish();
    }
    return real(event);
}

/* Start-up: the time since REST_T0 and the processor time of all threads. */
static void first_frame_seen(void)
{
    static int updates;
    if (++updates < atoi(getenv("REST_FIRST_FRAME")))
        return;
    struct timespec t, cpu;
    clock_gettime(CLOCK_REALTIME, &t);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    double since = (t.tv_sec * 1e9 + t.tv_nsec - atof(getenv("REST_T0") ? getenv("REST_T0") : "0")) / 1e6;
    FILE *f = fopen(getenv("REST_OUT"), "w");
    if (f) {
        fprintf(f, "%.2f %.2f\n", since, cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6);
        fclose(f);
    }
    _exit(0);
}

/* The desktop window shows each frame with one update. */
void SDL_UpdateRect(SDL_Surface *screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h)
{
    static void (*real)(SDL_Surface *, Sint32, Sint32, Uint32, Uint32);
    if (!real)
        real = (void (*)(SDL_Surface *, Sint32, Sint32, Uint32, Uint32))dlsym(RTLD_NEXT, "SDL_UpdateRect");
    real(screen, x, y, w, h);
    if (getenv("REST_FIRST_FRAME"))
        first_frame_seen();
    if (!started)
        return;
    double t = now_ms();
    if (frames > 0) {
        double gap = t - last_frame;
        gap_sum += gap;
        if (gap < gap_min)
            gap_min = gap;
        if (gap > gap_max)
            gap_max = gap;
    }
    last_frame = t;
    frames++;
}
