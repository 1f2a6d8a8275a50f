// What every fuzz target shares: a working folder of its own holding the
// game's pictures, the video on the dummy driver, and the input written to
// the file the game reads.
#pragma once
#include <cstddef>
#include <cstdint>

// Moves into a fresh temporary folder with data/graphics and an empty
// data/text, removed at exit; sets the dummy drivers and a clock that never waits.
void fuzz_enter_folder();
// Opens the video and loads the pictures as start-up does; aborts when it cannot.
void fuzz_start_video();
// Writes the input as the named file of the working folder.
void fuzz_write_file(const char *name, const uint8_t *data, size_t size);
