// A whole busy play frame, drawn and presented over and over for counting
// instructions (callgrind here, qemu-arm for the ARM builds): an arcade game
// with a full field and blocks, all 35 bursts alive, the rising bonus text
// and the shake. Run from a folder holding data/.
// Usage: busy_frame FRAMES
#include "gfx/game_screen.h"
#include "gfx/gfx.h"
#include "gfx/particles.h"
#include "gfx/text.h"
#include "rules/game_state.h"

#include <cstdio>
#include <cstdlib>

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
    draw_game_screen(game);
    gfx_present();
}

int main(int argc, char **argv)
{
    int frames = argc > 1 ? std::atoi(argv[1]) : 10;
    if (gfx_init() != 1) {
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
