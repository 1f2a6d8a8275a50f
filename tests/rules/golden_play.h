// The fixed game of each mode that the golden runs print, played step by
// step for whoever looks at its states.
#pragma once
#include <cstdlib>
#include <cstring>

#include "rules/game_setup.h"
#include "rules/game_step.h"
#include "rules/moves.h"
#include "rules/moves_internal.h"
#include "script_input.h"
#include "rules/random.h"

struct GoldenRun {
    const char *name;
    uint16_t mode;
    int steps;
};

constexpr GoldenRun GOLDEN_RUNS[] = {{"arcade", MODE_ARCADE, 2500}, {"tactic", MODE_TACTIC, 800}, {"multi", MODE_MULTI, 1200}};

// The run of that name, or null.
inline const GoldenRun *golden_run_named(const char *name)
{
    for (const GoldenRun &r : GOLDEN_RUNS)
        if (std::strcmp(name, r.name) == 0)
            return &r;
    return nullptr;
}

// Plays the run, calling visit(step, g, p1, p2) after every step.
template <typename Visit> void golden_play(const GoldenRun &run, Visit visit)
{
    random_seed(2026);
    ScriptInput script{0xC0FFEEu + run.mode};
    GameState g{};
    g.mode = run.mode;
    g.best[MODE_ARCADE] = g.best[MODE_TACTIC] = 300;
    combo_count = 0;
    new_match(g);
    // The first game starts late in the advance schedule, so that the run
    // sees block patterns and a new broom within its few thousand frames.
    g.scroll_count = 85;
    DirectionFlags p1{}, p2{};
    for (int step = 0; step < run.steps; step++) {
        if (!g.running)
            new_game(g); // as the next game of a match, or a new game from the menu
        g.sound_flags = 0;
        script_press_player(script, g, 0, p1);
        script_press_player(script, g, 1, p2);
        if (run.mode != MODE_MULTI && script_next(script) % 151 == 0)
            sweep_column(g);
        game_step(g, p1, p2);
        visit(step, g, p1, p2);
        if (g.message >= MSG_COMBO)
            g.message = MSG_NONE; // the game screen takes a bonus message once
    }
}
