#include "audio.h"
#include "audio_internal.h"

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
// sample of its 16-bit sounds. SDL's readers divide and copy for every one of
// them (on the handheld's cores a division is a library call), so a module is
// read through a reader of our own that hands out single bytes directly from
// a small window onto the file. The player copies what it keeps: the window
// spares a copy of the whole file beside it while it loads.
constexpr long TRACK_WINDOW = 16384;

struct TrackReader {
    FILE *file;
    long size;               // the file's length
    long start;              // the file position of window[0]
    const Uint8 *here, *end; // the next byte and the end of the bytes held
    Uint8 window[TRACK_WINDOW];
};

static TrackReader reader;

// Fills the window from this file position on; false at the end or on a fault.
static bool track_fill(long at)
{
    reader.start = at;
    reader.here = reader.end = reader.window;
    if (at >= reader.size || fseek(reader.file, at, SEEK_SET) != 0)
        return false;
    reader.end += fread(reader.window, 1, size_t(TRACK_WINDOW), reader.file);
    return reader.end != reader.window;
}

// Kept apart from the single bytes, which then need no registers saved.
[[gnu::noinline]] static int track_read_more(void *to, int size, int count)
{
    if (size <= 0 || count <= 0)
        return 0;
    long wanted = long(size) * count, got = 0;
    Uint8 *out = static_cast<Uint8 *>(to);
    while (got < wanted) {
        if (reader.here == reader.end && !track_fill(reader.start + (reader.end - reader.window)))
            break;
        long part = reader.end - reader.here;
        if (part > wanted - got)
            part = wanted - got;
        memcpy(out + got, reader.here, size_t(part));
        reader.here += part;
        got += part;
    }
    if (count == 1)
        return got == wanted ? 1 : 0;
    return int(got / size);
}

static int track_read(SDL_RWops *, void *to, int size, int count)
{
    if (size == 1 && count == 1 && reader.here != reader.end) {
        *static_cast<Uint8 *>(to) = *reader.here++;
        return 1;
    }
    return track_read_more(to, size, count);
}

static int track_seek(SDL_RWops *, int offset, int whence)
{
    long held = reader.end - reader.window;
    long from = whence == RW_SEEK_SET  ? 0
                : whence == RW_SEEK_CUR ? reader.start + (reader.here - reader.window)
                                        : reader.size;
    long at = from + long(offset);
    if (at < 0)
        at = 0;
    if (at > reader.size)
        at = reader.size;
    if (at >= reader.start && at <= reader.start + held)
        reader.here = reader.window + (at - reader.start); // within the window: no file access
    else {
        reader.start = at; // filled by the next read
        reader.here = reader.end = reader.window;
    }
    return int(at);
}

static int track_write(SDL_RWops *, const void *, int, int) { return 0; }
static int track_close(SDL_RWops *) { return 0; }

// One reader serves every track in turn.
static SDL_RWops track_rw;

SDL_RWops *mus_track_reader(FILE *file, long size)
{
    reader.file = file;
    reader.size = size;
    reader.start = 0;
    reader.here = reader.end = reader.window;
    track_rw = {};
    track_rw.read = track_read;
    track_rw.seek = track_seek;
    track_rw.write = track_write;
    track_rw.close = track_close;
    return &track_rw;
}

static Mix_Music *load_track(const char *path)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return nullptr;
    setvbuf(f, nullptr, _IONBF, 0); // the window is the only buffer
    long size = fseek(f, 0, SEEK_END) == 0 ? ftell(f) : -1;
    Mix_Music *music = nullptr;
    if (size > 0 && fseek(f, 0, SEEK_SET) == 0) {
        SDL_RWops *rw = mus_track_reader(f, size);
        music = Mix_LoadMUS_RW(rw);
        SDL_RWclose(rw);
    }
    reader.file = nullptr;
    fclose(f);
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
        std::fprintf(stderr, "talvor: no sound device could be opened; playing without sound\n");
        cfg_set_music(0);
        cfg_set_sound(0);
        return 1; // the game goes on, silent
    }
    Mix_VolumeMusic(AUDIO_MUSIC_VOLUME);
    load_effects();
    load_tracks();
    return 1;
}

static_assert(SFX_ALL == (int32_t(1) << (SFX_COUNT + 1)) - 2, "one effect for each sound bit, bits 1..SFX_COUNT");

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
    // A track ends when the audio thread says, so its successor is drawn apart
    // from the game's numbers, which then deal the same field with music or without.
    int n = random_track_below(PLAY_TRACKS);
    while (n == audio.current_track)
        n = random_track_below(PLAY_TRACKS);
    audio.current_track = n;
    mus_play(int16_t(n));
}
