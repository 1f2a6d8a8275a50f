// A whole busy play frame, drawn and presented over and over for counting
// instructions (callgrind here, qemu-arm for the ARM builds): an arcade game
// with a full field and blocks, all 35 bursts alive, the rising bonus text
// and the shake. Run from a folder holding data/.
// Usage: busy_frame FRAMES   draws FRAMES frames
//        busy_frame maps     prints the code ranges of the program and of the
//                            libraries a frame runs in, for qemu's -dfilter
#include "count_markers.h"
#include "gfx/game_screen.h"
#include "gfx/game_screen_internal.h"
#include "gfx/gfx.h"
#include "gfx/gfx_internal.h"
#include "gfx/particles.h"
#include "gfx/particles_internal.h"
#include "gfx/pictures.h"
#include "gfx/pictures_internal.h"
#include "gfx/present.h"
#include "gfx/text.h"
#include "gfx/text_internal.h"
#include "platform/platform.h"
#include "rules/game_state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

static GameState game;

// The busy moment every measured frame starts from.
struct BusyMoment {
    GameState game;
    GameScreenState screen;
    ParticleBurst bursts[MAX_BURSTS];
    BonusText bonus;
};
static BusyMoment moment;

static void make_busy_game()
{
    game.mode = MODE_ARCADE;
    game.running = 1;
    game.tick = 5; // the field still jitters after an advance
    game.tick_reload = 40;
    game.brooms = 3;
    game.best[MODE_ARCADE] = 3000;
    game.score[0] = 1230;
    for (int c = 0; c < FIELD_COLS; c++)
        for (int r = 0; r < FIELD_ROWS; r++) {
            int a = (c + r) % 4, b = (a + 1 + c % 3) % 4;
            game.field[c][r] = (c + 2 * r) % 5 == 4 ? CELL_BLOCK : uint16_t(a << 4 | b);
        }
    game.players[0] = {2, 0, 1};
    game.field[2][0] = CELL_PLAYER;
    game_screen = {1, game.brooms, SCREEN_SHAKE, {game.score[0], 0}, 0};
    for (int i = 0; i < MAX_BURSTS; i++)
        particles_spawn(int16_t(60 + 20 * i), int16_t(500 - 8 * i));
    particles_update(); // moving, all still alive
    bonus_text_start(MSG_COMBO, 160, 400);
    moment = {game, game_screen, {}, bonus_text};
    for (int i = 0; i < MAX_BURSTS; i++)
        moment.bursts[i] = particle_bursts[i];
}

static void restore_moment()
{
    game = moment.game;
    game_screen = moment.screen;
    for (int i = 0; i < MAX_BURSTS; i++)
        particle_bursts[i] = moment.bursts[i];
    bonus_text = moment.bonus;
}

// The counters count inside this function only.
__attribute__((noinline)) void measured_frame()
{
    count_start();
    draw_game_screen(game);
    gfx_present();
    count_stop();
}

// The handheld's flip passes straight to SDL; the desktop stand-in's scaled
// window is no part of a frame on the device.
static bool no_window(SDL_Surface *) { return false; }

// The display, the canvas and the play screen's pictures as the game makes
// them, without the timer thread and the other screens' pictures, whose
// start-up work would swamp an emulator's trace.
static bool open_play_screen()
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
        return false;
    gfx.display = plat_set_video_mode(GFX_DISPLAY_W, GFX_DISPLAY_H, 16, SDL_FULLSCREEN | SDL_ANYFORMAT);
    if (!gfx.display)
        return false;
    const SDL_PixelFormat *f = gfx.display->format;
    gfx.canvas = SDL_CreateRGBSurface(SDL_SWSURFACE, GFX_CANVAS_W, GFX_CANVAS_H, f->BitsPerPixel, f->Rmask,
                                      f->Gmask, f->Bmask, 0);
    struct {
        const char *path;
        SDL_Surface **field;
    } pictures[] = {
        {"data/graphics/window.png", &gfx.window},             {"data/graphics/font.png", &gfx.font},
        {"data/graphics/element0.png", &gfx.element[0]},       {"data/graphics/element1.png", &gfx.element[1]},
        {"data/graphics/element2.png", &gfx.element[2]},       {"data/graphics/element3.png", &gfx.element[3]},
        {"data/graphics/elementB.png", &gfx.elementB},
        {"data/graphics/cursor0.png", &gfx.cursor[0]},         {"data/graphics/cursor1.png", &gfx.cursor[1]},
        {"data/graphics/marker0.png", &gfx.marker[0]},         {"data/graphics/marker1.png", &gfx.marker[1]},
        {"data/graphics/particle0.png", &gfx.particle[0]},     {"data/graphics/particle1.png", &gfx.particle[1]},
        {"data/graphics/particle2.png", &gfx.particle[2]},
    };
    if (!gfx_load_backdrop("data/graphics/background0.png", &gfx.background[0]))
        return false;
    for (auto &p : pictures)
        if (!gfx_load_image(p.path, p.field))
            return false;
    SDL_SetAlpha(gfx.window, SDL_SRCALPHA | SDL_RLEACCEL, 200);
    return gfx.canvas != nullptr;
}

// Executable mappings of this program, SDL and the C library.
static void print_code_ranges()
{
    FILE *maps = std::fopen("/proc/self/maps", "r");
    char line[512];
    const char *sep = "";
    while (maps && std::fgets(line, sizeof line, maps)) {
        unsigned long start, end;
        char perms[8];
        if (std::sscanf(line, "%lx-%lx %7s", &start, &end, perms) != 3 || perms[2] != 'x')
            continue;
        if (std::strstr(line, "busy_frame") || std::strstr(line, "libSDL-1.2") || std::strstr(line, "/libc.so") ||
            std::strstr(line, "/libm.so") || std::strstr(line, "libgcc_s")) {
            std::printf("%s0x%lx..0x%lx", sep, start, end - 1);
            sep = ",";
        }
    }
    std::printf("\n");
    if (maps)
        std::fclose(maps);
}

int main(int argc, char **argv)
{
    plat_set_flip_hook(no_window);
    if (argc > 1 && std::strcmp(argv[1], "maps") == 0) {
        print_code_ranges();
        return 0;
    }
    int frames = argc > 1 ? std::atoi(argv[1]) : 10;
    if (!open_play_screen()) {
        std::fprintf(stderr, "busy_frame: no display or pictures (run it where data/ is)\n");
        return 1;
    }
    make_busy_game();
    for (int i = 0; i < frames; i++) {
        restore_moment();
        measured_frame();
    }
    return 0;
}
