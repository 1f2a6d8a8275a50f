// The four settings read once at start-up from "config.tlvr" (SOUND, MUSIC,
// FULLSCREEN, TOUCH, one line each in that order); the game never writes the file.
#pragma once
#include <cstdint>

constexpr int CFG_LINE_SIZE = 255; // at most 254 characters are taken per line
extern const char CFG_FILE_NAME[];

struct Settings {
    int8_t sound;      // effects play when nonzero
    int8_t music;      // music plays when nonzero
    int8_t fullscreen; // stored, used by nothing
    int8_t touch;      // the name entry's keyboard picture, only when exactly 1
};

// Sets the defaults, then reads the file's lines over them; 1 when the file was read, 0 when it cannot be opened.
int cfg_load();
// The stored settings.
int8_t cfg_sound();
int8_t cfg_music();
int8_t cfg_touch();
// Store the low 8 bits; without an audio device both are switched off for the run.
void cfg_set_sound(int value);
void cfg_set_music(int value);
