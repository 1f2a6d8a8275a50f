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

// The stream the player is handed comes first, so that each read finds the
// window through the stream itself, with no address of its own to fetch.
struct TrackReader {
    SDL_RWops rw;
    const Uint8 *here, *end; // the next byte and the end of the bytes held
    FILE *file;
    long size;               // the file's length
    long start;              // the file position of window[0]
    Uint8 window[TRACK_WINDOW];
};

static TrackReader reader;

static TrackReader &reader_of(SDL_RWops *rw) { return *reinterpret_cast<TrackReader *>(rw); }

// Fills the window from this file position on; false at the end or on a fault.
static bool track_fill(TrackReader &r, long at)
{
    r.start = at;
    r.here = r.end = r.window;
    if (at >= r.size || fseek(r.file, at, SEEK_SET) != 0)
        return false;
    r.end += fread(r.window, 1, size_t(TRACK_WINDOW), r.file);
    return r.end != r.window;
}

// Everything but a single byte held in the window; it takes the same
// arguments, so the single bytes pass them on untouched.
[[gnu::noinline]] static int track_read_more(SDL_RWops *rw, void *to, int size, int count)
{
    TrackReader &r = reader_of(rw);
    if (size <= 0 || count <= 0)
        return 0;
    long wanted = long(size) * count, got = 0;
    Uint8 *out = static_cast<Uint8 *>(to);
    while (got < wanted) {
        if (r.here == r.end && !track_fill(r, r.start + (r.end - r.window)))
            break;
        long part = r.end - r.here;
        if (part > wanted - got)
            part = wanted - got;
        memcpy(out + got, r.here, size_t(part));
        r.here += part;
        got += part;
    }
    if (count == 1)
        return got == wanted ? 1 : 0;
    return int(got / size);
}

static int track_read(SDL_RWops *rw, void *to, int size, int count)
{
    TrackReader &r = reader_of(rw);
    const Uint8 *next = r.here;
    if (size == 1 && count == 1 && next != r.end) {
        *static_cast<Uint8 *>(to) = *next;
        r.here = next + 1;
        return 1;
    }
    return track_read_more(rw, to, size, count);
}

static int track_seek(SDL_RWops *rw, int offset, int whence)
{
    TrackReader &r = reader_of(rw);
    if (offset == 0 && whence == RW_SEEK_CUR)
        return int(r.start + (r.here - r.window)); // where it stands: the player asks after each run it reads
    long held = r.end - r.window;
    long from = whence == RW_SEEK_SET  ? 0
                : whence == RW_SEEK_CUR ? r.start + (r.here - r.window)
                                        : r.size;
    long at = from + long(offset);
    if (at < 0)
        at = 0;
    if (at > r.size)
        at = r.size;
    if (at >= r.start && at <= r.start + held)
        r.here = r.window + (at - r.start); // within the window: no file access
    else {
        r.start = at; // filled by the next read
        r.here = r.end = r.window;
    }
    return int(at);
}

static int track_write(SDL_RWops *, const void *, int, int) { return 0; }
static int track_close(SDL_RWops *) { return 0; }

// One reader serves every track in turn.
SDL_RWops *mus_track_reader(FILE *file, long size)
{
    reader.rw = {};
    reader.rw.read = track_read;
    reader.rw.seek = track_seek;
    reader.rw.write = track_write;
    reader.rw.close = track_close;
    reader.file = file;
    reader.size = size;
    reader.start = 0;
    reader.here = reader.end = reader.window;
    return &reader.rw;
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
