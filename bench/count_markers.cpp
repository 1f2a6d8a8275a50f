#include "count_markers.h"

// Kept as real calls with their own addresses.
extern "C" {
__attribute__((noinline)) void count_start() { asm volatile(""); }
__attribute__((noinline)) void count_stop() { asm volatile("" ::: "memory"); }
}
