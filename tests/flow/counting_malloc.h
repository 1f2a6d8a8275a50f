// A malloc of the test's own, in front of the C library's for the whole
// process (SDL and its helpers included), counting the allocations made on
// the main thread while counting is on.
#pragma once
#include <cstddef>

constexpr int ALLOC_CALLERS_KEPT = 16;

struct AllocCount {
    long main_thread; // malloc, calloc, realloc, memalign and new on the main thread
    long other_threads;
    int callers_kept;
    void *callers[ALLOC_CALLERS_KEPT]; // return addresses of the first main-thread allocations
};

// Marks the calling thread as the main thread and starts counting from zero.
void alloc_count_start();
// Stops counting; the figures since the start.
AllocCount alloc_count_stop();
// Pauses and resumes counting around the test's own work.
void alloc_count_pause(bool paused);
