// What the play screen keeps between frames, open to the drawing's tests and benchmarks.
#pragma once
#include <cstdint>

// What the drawing keeps from one call to the next; one global instance, never reset.
struct GameScreenState {
    int8_t last_running;   // running at the end of the previous call
    int16_t last_brooms;   // brooms at the end of the previous call
    int32_t shake;         // pending vertical offset of the field rows
    int32_t last_score[2]; // scores of the previous drawn frame
    int16_t cursor_frame;  // 0 or 1
};

extern GameScreenState game_screen;
