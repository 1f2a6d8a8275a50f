// Start-up time and peak memory of the real game code under SDL's dummy
// drivers, with the clock's waits skipped (the frames' work stays: a wait
// moves a fake clock on instead of sleeping). Run from a folder holding data/.
//   startup_run menu RUNS   time from process start to the first menu frame,
//                           the median of RUNS fresh processes
//   startup_run visit       every screen in turn, then the peak resident memory
// With STARTUP_RUN_MEMORY set, the resident memory around the video and
// audio start-up goes to stderr too.
#include "audio/audio.h"
#include "flow/game_flow.h"
#include "flow/game_flow_internal.h"
#include "flow/help_screen.h"
#include "flow/hof_screens.h"
#include "flow/menu.h"
#include "flow/play_loop.h"
#include "gfx/sequences.h"
#include "input/input.h"
#include "input/input_internal.h"
#include "platform/platform.h"
#include "rules/game_setup.h"
#include "rules/game_state.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

static double now_ms()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static Uint32 skipped_ms; // waits that did not happen

static Uint32 skipping_clock() { return SDL_GetTicks() + skipped_ms; }
static void skipped_delay(Uint32 ms) { skipped_ms += ms; }

// The menu child: the moments it reaches, written to the parent's pipe.
struct Moments {
    double main_entry, video_ready, audio_ready, splash_end, first_menu_frame; // the logo starts at audio_ready
};
static Moments moments;
static bool in_menu;
static long frames_shown;
static int report_fd = -1;

static void say_memory(const char *when)
{
    if (!getenv("STARTUP_RUN_MEMORY"))
        return;
    FILE *f = fopen("/proc/self/status", "r");
    char line[128];
    while (f && fgets(line, sizeof line, f))
        if (!strncmp(line, "VmRSS", 5) || !strncmp(line, "VmHWM", 5) || !strncmp(line, "RssAnon", 7) || !strncmp(line, "RssFile", 7))
            fprintf(stderr, "%s %s", when, line);
    if (f)
        fclose(f);
    struct mallinfo2 m = mallinfo2();
    fprintf(stderr, "%s heap in use %zu kB, free in the heap %zu kB, mapped %zu kB\n", when, m.uordblks / 1024,
            m.fordblks / 1024, m.hblkhd / 1024);
}

// The start-up's steps, timed as flow_start reports them done.
static void step_done(FlowStartStep step)
{
    switch (step) {
    case FLOW_VIDEO_UP:
        say_memory("after video");
        moments.video_ready = now_ms();
        break;
    case FLOW_AUDIO_UP:
        say_memory("after audio");
        moments.audio_ready = now_ms();
        break;
    case FLOW_SPLASH_DONE: moments.splash_end = now_ms(); break;
    }
}

// Each frame is counted as it is handed to the screen.
static bool count_frame(SDL_Surface *)
{
    frames_shown++;
    if (in_menu && report_fd >= 0) {
        moments.first_menu_frame = now_ms();
        if (write(report_fd, &moments, sizeof moments) != sizeof moments)
            _exit(3);
        _exit(0);
    }
    return true;
}

// The visit's pad: one button pressed every few frames of a screen.
static int script_button = -1, script_every = 10, script_frame;

static void press_script(InpCall call)
{
    if (call == INP_CALL_POLL && script_button >= 0 && ++script_frame % script_every == 0) {
        inp_push_button(script_button, true);
        inp_push_button(script_button, false);
    }
}

static void press_every(int button, int frames)
{
    script_button = button;
    script_every = frames;
    script_frame = 0;
}

static int menu_child(int fd)
{
    report_fd = fd;
    moments.main_entry = now_ms();
    say_memory("before video");
    if (flow_start() != 0)
        return 2;
    in_menu = true;
    menu_run(game_state);
    return 4; // the menu never showed a frame
}

static int time_menu(const char *self, int runs)
{
    std::vector<double> total, without_logo, cpu, loading, video, audio, splash, after;
    for (int i = 0; i < runs; i++) {
        int fds[2];
        if (pipe(fds) != 0)
            return 1;
        double start = now_ms();
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            char fd[16];
            std::snprintf(fd, sizeof fd, "%d", fds[1]);
            execl(self, self, "menu-child", fd, static_cast<char *>(nullptr));
            _exit(5);
        }
        close(fds[1]);
        Moments m;
        bool got = read(fds[0], &m, sizeof m) == sizeof m;
        close(fds[0]);
        int status = 0;
        rusage used;
        wait4(child, &status, 0, &used);
        cpu.push_back((used.ru_utime.tv_sec + used.ru_stime.tv_sec) * 1e3 +
                      (used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e3);
        if (!got) {
            std::fprintf(stderr, "startup_run: the menu child failed (status %d)\n", status);
            return 1;
        }
        if (m.video_ready == 0 || m.audio_ready == 0 || m.splash_end == 0) {
            std::fprintf(stderr, "startup_run: flow_start reported a start-up step never done\n");
            return 1;
        }
        total.push_back(m.first_menu_frame - start);
        without_logo.push_back(m.first_menu_frame - start - (m.splash_end - m.audio_ready));
        loading.push_back(m.main_entry - start);
        video.push_back(m.video_ready - m.main_entry);
        audio.push_back(m.audio_ready - m.video_ready);
        splash.push_back(m.splash_end - m.audio_ready);
        after.push_back(m.first_menu_frame - m.splash_end);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("start-up to the first menu frame without the logo sequence (median of %d runs): %.1f ms\n", runs,
                median(without_logo));
    std::printf("  with the logo's frames, their waits skipped: %.1f ms; processor time of that: %.1f ms\n",
                median(total), median(cpu));
    std::printf("  to main %.1f ms, video and pictures %.1f ms, audio and music %.1f ms,\n"
                "  the logo's frames %.1f ms, logo to menu frame %.1f ms\n",
                median(loading), median(video), median(audio), median(splash), median(after));
    return 0;
}

static int visit_every_screen()
{
    say_memory("before video");
    if (flow_start() != 0)
        return 2;
    GameState &g = game_state;
    say_memory("after start-up");
    mus_play(MENU_TRACK);
    press_every(0, 8); // confirm: "CONTINUE LAST GAME" with no saved game
    menu_run(g);
    say_memory("after the menu");
    for (uint16_t mode : {MODE_ARCADE, MODE_TACTIC, MODE_MULTI}) {
        new_match(g);
        g.mode = mode;
        refresh_best(g);
        mus_play(int16_t(mode - 1));
        press_every(2, 40); // back
        play_game(g);
        say_memory("after a game");
    }
    press_every(-1, 1);
    gfx_milestone_map(0, MILESTONE_FIRST);
    press_every(2, 12);
    help_run(g);
    press_every(0, 12);
    hof_view_screen();
    g.mode = MODE_ARCADE;
    g.score[0] = 999999;
    hof_name_entry(g);
    say_memory("after every screen");
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory after every screen (%ld frames shown): %.1f MB\n", frames_shown,
                usage.ru_maxrss / 1024.0);
    return 0;
}

int main(int argc, char **argv)
{
    plat_set_clock(skipping_clock);
    plat_set_delay(skipped_delay);
    plat_set_flip_hook(count_frame);
    inp_set_watch(press_script);
    flow_set_start_watch(step_done);
    if (argc >= 3 && std::strcmp(argv[1], "menu-child") == 0)
        return menu_child(std::atoi(argv[2]));
    if (argc >= 2 && std::strcmp(argv[1], "menu") == 0)
        return time_menu("/proc/self/exe", argc >= 3 ? std::atoi(argv[2]) : 11);
    if (argc >= 2 && std::strcmp(argv[1], "visit") == 0)
        return visit_every_screen();
    std::fprintf(stderr, "usage: startup_run menu [RUNS] | visit\n");
    return 2;
}
