#include "audio.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// The module player reads a module a byte at a time, two reads for each
// sample of its 16-bit sounds. SDL's reads from memory divide and copy for
// every one of them (on the handheld's cores a division is a library call),
// so the file's bytes are read through a reader of our own that hands out
// single bytes directly. The player copies what it keeps, so the bytes go
// again at once.
static int track_read(SDL_RWops *rw, void *to, int size, int count)
{
    Uint8 *&here = rw->hidden.mem.here;
    const Uint8 *stop = rw->hidden.mem.stop;
    if (size == 1 && count == 1) {
        if (here == stop)
            return 0;
        *static_cast<Uint8 *>(to) = *here++;
        return 1;
    }
    if (size <= 0 || count <= 0)
        return 0;
    long wanted = long(size) * count;
    long left = stop - here;
    long bytes = wanted < left ? wanted : left;
    memcpy(to, here, size_t(bytes));
    here += bytes;
    if (count == 1)
        return bytes == size ? 1 : 0;
    return int(bytes / size);
}

static int track_seek(SDL_RWops *rw, int offset, int whence)
{
    Uint8 *base = rw->hidden.mem.base, *stop = rw->hidden.mem.stop;
    Uint8 *from = whence == RW_SEEK_SET ? base : whence == RW_SEEK_CUR ? rw->hidden.mem.here : stop;
    long at = (from - base) + long(offset);
    if (at < 0)
        at = 0;
    if (at > stop - base)
        at = stop - base;
    rw->hidden.mem.here = base + at;
    return int(at);
}

static int track_write(SDL_RWops *, const void *, int, int) { return 0; }
static int track_close(SDL_RWops *) { return 0; }

// One reader serves every track in turn.
static SDL_RWops track_rw;

static SDL_RWops *track_reader(Uint8 *bytes, long size)
{
    track_rw = {};
    track_rw.read = track_read;
    track_rw.seek = track_seek;
    track_rw.write = track_write;
    track_rw.close = track_close;
    track_rw.hidden.mem.base = bytes;
    track_rw.hidden.mem.here = bytes;
    track_rw.hidden.mem.stop = bytes + size;
    return &track_rw;
}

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
    SDL_RWops *rw = read ? track_reader(static_cast<Uint8 *>(bytes), size) : nullptr;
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
