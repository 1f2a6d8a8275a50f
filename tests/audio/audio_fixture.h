// Runs the real mixer on SDL's disk driver in a fresh folder holding fixture
// effects and modules, and reads back what the device was given.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "work_folder.h"

constexpr int EFFECT_FRAMES[SFX_COUNT + 1] = {0, 4400, 3300, 2200, 5500, 1100};
// Effect n sounds at a level of its own bit, so a captured level tells which effects sounded.
constexpr int16_t effect_level(int n) { return int16_t(256 << (n - 1)); }

constexpr int MODULE_ROWS = 32;
constexpr uint32_t WAIT_BOUND_MS = 120000; // only a stuck mixer takes this long

// Holds the mixer between two of its buffers, so that what a call started can be
// seen before the mixer plays it to its end.
struct MixerHeld {
    MixerHeld();
    ~MixerHeld();
};

struct Burst {
    size_t first, last; // frames
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Leaves out a fixture file; call before snd_init.
    void remove_effect(int n);
    void remove_track(int n);
    // Makes the disk driver fail to open its output.
    void break_device();

    // Waits, within a bound, until done holds; false when the bound passed first.
    static bool wait_until(bool (*done)());
    // Waits until the mixer has mixed count more buffers.
    static bool wait_buffers(int count);
    // Stops the device and gives the left channel of everything it played.
    std::vector<int16_t> captured();
    // Runs of sounding frames, joined across gaps shorter than gap frames.
    static std::vector<Burst> bursts(const std::vector<int16_t> &left, size_t gap);

    std::string folder;

private:
    void close_audio();
    WorkFolder work;
};
