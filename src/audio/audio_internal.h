// The audio module's own parts, open to its tests.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>

#include "audio/audio.h"

struct AudioState {
    int32_t current_track;                 // the track mus_play started last
    Mix_Chunk *effects[SFX_COUNT + 1];     // by bit number 1..5; null when not loaded
    Mix_Music *tracks[MUS_TRACKS];         // null when not loaded
};

// The one audio record.
AudioState *audio_state();

// A module file of this length read through a small window onto it; one
// reader serves at a time, and closing it leaves the file open.
SDL_RWops *mus_track_reader(FILE *file, long size);
