#include "audio.h"

#include <cstdio>
#include <cstdlib>

#include "persist/settings.h"
#include "rules/random.h"

static AudioState audio;

AudioState *audio_state() { return &audio; }

static void load_effects()
{
    char path[32];
    for (int n = 1; n <= SFX_COUNT; n++) {
        snprintf(path, sizeof path, "data/sound/sfx%d.wav", n);
        audio.effects[n] = Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1);
    }
}

// The module player reads a module a byte at a time; through SDL's file
// reads that was most of the start-up time, from memory it is a fraction.
// The player copies what it keeps, so the file's bytes go again at once.
static Mix_Music *load_track(const char *path)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return nullptr;
    long size = fseek(f, 0, SEEK_END) == 0 ? ftell(f) : -1;
    void *bytes = size > 0 && fseek(f, 0, SEEK_SET) == 0 ? malloc(size_t(size)) : nullptr;
    bool read = bytes && fread(bytes, 1, size_t(size), f) == size_t(size);
    fclose(f);
    Mix_Music *music = nullptr;
    SDL_RWops *rw = read ? SDL_RWFromConstMem(bytes, int(size)) : nullptr;
    if (rw) {
        music = Mix_LoadMUS_RW(rw);
        SDL_RWclose(rw);
    }
    free(bytes);
    return music;
}

static void load_tracks()
{
    char path[40];
    for (int n = 0; n < MUS_TRACKS; n++) {
        snprintf(path, sizeof path, "data/music/talvor_common%02d.it", n);
        audio.tracks[n] = load_track(path);
    }
}

int snd_init()
{
    if (Mix_OpenAudio(AUDIO_RATE, AUDIO_S16LSB, 2, AUDIO_BUFFER_SAMPLES) < 0) {
        cfg_set_music(0);
        cfg_set_sound(0);
        return 1; // the game goes on, silent
    }
    Mix_VolumeMusic(AUDIO_MUSIC_VOLUME);
    load_effects();
    load_tracks();
    return 1;
}

constexpr int32_t SFX_ALL = SFX_SCORE | SFX_CLICK | SFX_SCROLL | SFX_WARN | SFX_BROOM;

void snd_play_flags(GameState &g)
{
    if (cfg_sound() == 0)
        return; // the bits wait for a frame that may sound
    for (int n = 1; n <= SFX_COUNT && (g.sound_flags & SFX_ALL); n++) {
        int32_t bit = int32_t(1) << n;
        if (!(g.sound_flags & bit))
            continue;
        if (audio.effects[n])
            Mix_PlayChannelTimed(n, audio.effects[n], 0, -1);
        g.sound_flags &= ~bit;
    }
}

void mus_play(int16_t n)
{
    if (cfg_music() == 0 || uint16_t(n) > MENU_TRACK)
        return;
    audio.current_track = n;
    Mix_PlayMusic(audio.tracks[n], 1); // a track that did not load is refused by the mixer
}

void mus_rotate()
{
    if (cfg_music() == 0 || Mix_PlayingMusic())
        return;
    int n = random_below(PLAY_TRACKS);
    while (n == audio.current_track)
        n = random_below(PLAY_TRACKS);
    audio.current_track = n;
    mus_play(int16_t(n));
}
