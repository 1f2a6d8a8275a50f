// The browser build's stand-in for SDL_mixer: sounds through the page's
// audio context. Browsers play no tracker modules, so the music is the same
// tracks rendered to OGG Vorbis; each track's module file in the web copy
// holds the name of its OGG file instead, fetched only when it is played.
#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>

#include <cstdlib>
#include <cstring>

constexpr int WEB_CHUNKS = 16;
constexpr int WEB_TRACKS = 8;
constexpr int WEB_TRACK_NAME = 64;

struct _Mix_Music {
    char name[WEB_TRACK_NAME];
};

static Mix_Chunk chunks[WEB_CHUNKS];
static int chunk_count;
static _Mix_Music tracks[WEB_TRACKS];
static int track_count;

EM_JS(int, web_audio_open, (), { return Module.talvorAudio && Module.talvorAudio.open() ? 1 : 0; });
EM_JS(void, web_audio_decode, (int id, const Uint8 *bytes, int size), {
    Module.talvorAudio.decode(id, HEAPU8.slice(bytes, bytes + size).buffer);
});
EM_JS(void, web_audio_play, (int channel, int id), { Module.talvorAudio.play(channel, id); });
EM_JS(void, web_music_play, (const char *name, int loops), { Module.talvorAudio.playMusic(UTF8ToString(name), loops); });
EM_JS(int, web_music_playing, (), { return Module.talvorAudio.musicPlaying() ? 1 : 0; });

static bool opened;

int Mix_OpenAudio(int, Uint16, int, int)
{
    opened = web_audio_open() == 1;
    return opened ? 0 : -1;
}

static Uint8 *read_all(SDL_RWops *src, int *size)
{
    int end = SDL_RWseek(src, 0, RW_SEEK_END);
    SDL_RWseek(src, 0, RW_SEEK_SET);
    Uint8 *bytes = end > 0 ? static_cast<Uint8 *>(std::malloc(size_t(end))) : nullptr;
    if (bytes && SDL_RWread(src, bytes, 1, end) != end) {
        std::free(bytes);
        return nullptr;
    }
    *size = end;
    return bytes;
}

// The page decodes the WAV file; the chunk stands for it by its number.
Mix_Chunk *Mix_LoadWAV_RW(SDL_RWops *src, int freesrc)
{
    if (!src)
        return nullptr;
    int size = 0;
    Uint8 *bytes = opened && chunk_count < WEB_CHUNKS ? read_all(src, &size) : nullptr;
    if (freesrc)
        SDL_RWclose(src);
    if (!bytes)
        return nullptr;
    Mix_Chunk *chunk = &chunks[chunk_count];
    chunk->allocated = 0;
    chunk->alen = Uint32(chunk_count);
    chunk->volume = MIX_MAX_VOLUME;
    web_audio_decode(chunk_count, bytes, size);
    std::free(bytes);
    chunk_count++;
    return chunk;
}

int Mix_PlayChannelTimed(int channel, Mix_Chunk *chunk, int, int)
{
    if (!chunk)
        return -1;
    web_audio_play(channel, int(chunk->alen));
    return channel;
}

Mix_Music *Mix_LoadMUS_RW(SDL_RWops *rw)
{
    if (!rw || track_count == WEB_TRACKS)
        return nullptr;
    _Mix_Music *m = &tracks[track_count];
    int n = SDL_RWread(rw, m->name, 1, WEB_TRACK_NAME - 1);
    if (n <= 0)
        return nullptr;
    m->name[n] = 0;
    for (char *c = m->name; *c; c++)
        if (*c == '\n' || *c == '\r')
            *c = 0;
    track_count++;
    return m;
}

int Mix_PlayMusic(Mix_Music *music, int loops)
{
    if (!music || !opened)
        return -1;
    web_music_play(music->name, loops);
    return 0;
}

int Mix_PlayingMusic() { return opened ? web_music_playing() : 0; }

// The tracks are rendered at the game's music volume: only the value is kept.
int Mix_VolumeMusic(int volume)
{
    static int current = MIX_MAX_VOLUME;
    int was = current;
    if (volume >= 0) {
        current = volume > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : volume;
    }
    return was;
}
