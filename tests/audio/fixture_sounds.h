// Small sound files the audio tests make for themselves: effects of one
// constant level, so the captured output tells which effects were sounding,
// and very short Impulse Tracker modules.
#pragma once
#include <cstdint>

constexpr int FIXTURE_RATE = 44000;

// A stereo 16-bit WAV at the device's rate holding frames frames of one level.
void write_level_wav(const char *path, int16_t level, int frames);

// Frames of one module row: speed 1 at tempo 255 is 2.5 / 255 s per row.
constexpr int MODULE_ROW_FRAMES = FIXTURE_RATE * 25 / 2550;
// An IT module of one pattern of rows rows: a looped square wave struck in row 0
// that sounds until the pattern ends, and then the song ends.
void write_tone_module(const char *path, int rows);
