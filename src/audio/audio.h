// Sound effects raised as bits of the frame's sound_flags and played once at
// the frame's end, and the music tracks: the menu's own and seven for play,
// which follow one another in random order.
#pragma once
#include <SDL_mixer.h>
#include <cstdint>

#include "rules/game_state.h"

constexpr int SFX_COUNT = 5;    // bit numbers 1..5, each with its own channel
constexpr int MUS_TRACKS = 8;   // 0..6 for play, 7 for the menu
constexpr int16_t MENU_TRACK = 7;
constexpr int PLAY_TRACKS = 7;

constexpr int AUDIO_RATE = 44000; // rates of 44000, 22000 and 11000 Hz convert exactly
constexpr int AUDIO_BUFFER_SAMPLES = 1024;
constexpr int AUDIO_MUSIC_VOLUME = 64; // half of the mixer's full volume

// Opens the audio device and loads the effects and tracks; without a device switches
// MUSIC and SOUND off for the run. Always 1.
int snd_init();
// Plays each raised effect once on its channel and lowers its bit; does nothing while SOUND is 0.
void snd_play_flags(GameState &g);
// Starts track n once; nothing for n outside 0..7 or while MUSIC is 0.
void mus_play(int16_t n);
// When no music plays, starts a random play track other than the current one.
void mus_rotate();
