// The saved game: read as "CONTINUE LAST GAME" reads it, then played and
// drawn for a few frames as the play loop would.
#include "fuzz_common.h"

#include "flow/game_flow.h"
#include "flow/game_flow_internal.h"
#include "gfx/game_screen.h"
#include "gfx/game_screen_internal.h"
#include "gfx/gfx.h"
#include "gfx/present.h"
#include "persist/saved_game.h"
#include "rules/game_step.h"
#include "rules/moves.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_enter_folder();
    fuzz_start_video();
    return 0;
}

constexpr int FRAMES = 16;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_write_file(SAVE_FILE_NAME, data, size);
    GameState &g = game_state;
    g = GameState{};
    game_screen = GameScreenState{};
    if (!save_load(g))
        return 0;
    refresh_best(g);
    for (int f = 0; f < FRAMES; f++) {
        DirectionFlags p1{int8_t(f % 4 == 0), int8_t(f % 4 == 1), int8_t(f % 4 == 2), int8_t(f % 4 == 3)};
        DirectionFlags p2{int8_t(f % 4 == 2), int8_t(f % 4 == 3), int8_t(f % 4 == 0), int8_t(f % 4 == 1)};
        if (f == FRAMES / 2)
            sweep_column(g);
        if (g.running == 1)
            game_step(g, p1, p2);
        draw_game_screen(g);
    }
    gfx_present();
    return 0;
}
