// The game's sound effects and music modules load through SDL_mixer the way
// the game loads them, and sound: not silent, not clipped, no clicks at the
// effects' ends. Audio goes to a file through SDL's disk driver.
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "work_folder.h"

namespace {

const int AUDIO_RATE = 44000;
const int LOUD_ENOUGH = 3000;        // about -21 dBFS: an effect at full volume
const int MUSIC_LOUD_ENOUGH = 1500;  // about -27 dBFS: a quiet intro at music volume 64
const int NEAR_ZERO = 300;           // first and last samples of an effect
const long MUSIC_BYTES = 3L * AUDIO_RATE * 4;   // three seconds, stereo S16
const Uint32 WAIT_BOUND_MS = 120000;  // only a stuck mixer takes this long

std::string data_path(const std::string& name) {
    return std::string(TALVOR_DATA_DIR) + "/" + name;
}

struct Level {
    int peak = 0;
    long clipped = 0;
};

Level level_of(const int16_t* s, size_t n) {
    Level l;
    for (size_t i = 0; i < n; ++i) {
        int v = s[i] < 0 ? -s[i] : s[i];
        if (v > l.peak) l.peak = v;
        if (s[i] == 32767 || s[i] == -32768) ++l.clipped;
    }
    return l;
}

long file_size(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    std::fseek(f, 0, SEEK_END);
    long n = std::ftell(f);
    std::fclose(f);
    return n;
}

std::vector<int16_t> read_samples(const std::string& path) {
    std::vector<int16_t> out(file_size(path) / 2);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) {
        size_t got = std::fread(out.data(), 2, out.size(), f);
        out.resize(got);
        std::fclose(f);
    }
    return out;
}

// Opens the device as the game does, writing to a file of its own.
class AudioData : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(work_folder_enter(work_, "talvor-audio-data"));
        raw_ = work_.folder + "/out.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        setenv("SDL_DISKAUDIOFILE", raw_.c_str(), 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
        ASSERT_EQ(Mix_OpenAudio(AUDIO_RATE, AUDIO_S16LSB, 2, 1024), 0);
        Mix_VolumeMusic(64);
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_Quit();
        EXPECT_TRUE(work_folder_leave(work_));
    }
    WorkFolder work_;
    std::string raw_;
};

class Effect : public AudioData, public ::testing::WithParamInterface<int> {};

TEST_P(Effect, LoadsSoundsAndEndsQuietly) {
    std::string name = "sound/sfx" + std::to_string(GetParam()) + ".wav";
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(data_path(name).c_str(), "rb"), 1);
    ASSERT_NE(chunk, nullptr) << name;
    const int16_t* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    size_t n = chunk->alen / 2;
    ASSERT_GT(n, 4u);
    Level l = level_of(s, n);
    EXPECT_GT(l.peak, LOUD_ENOUGH) << name;
    EXPECT_EQ(l.clipped, 0) << name;
    EXPECT_LT(std::abs(s[0]), NEAR_ZERO) << name;
    EXPECT_LT(std::abs(s[n - 1]), NEAR_ZERO) << name;
    Mix_FreeChunk(chunk);
}

// SDL 1.2 converts rates only by factors of two from the 44000 Hz device.
TEST_P(Effect, IsAuthoredAtARateTheDevicePlaysRight) {
    std::string path = data_path("sound/sfx" + std::to_string(GetParam()) + ".wav");
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr) << path;
    unsigned char head[36] = {};
    ASSERT_EQ(std::fread(head, 1, sizeof head, f), sizeof head);
    std::fclose(f);
    uint32_t rate = head[24] | head[25] << 8 | head[26] << 16 | uint32_t(head[27]) << 24;
    int bits = head[34] | head[35] << 8;
    EXPECT_TRUE(rate == 44000 || rate == 22000 || rate == 11000) << rate;
    EXPECT_EQ(bits, 16);
}

INSTANTIATE_TEST_SUITE_P(AllEffects, Effect, ::testing::Range(1, 6));

class Track : public AudioData, public ::testing::WithParamInterface<int> {};

// The device runs ahead of the test as fast as it can: what reached it is
// counted as it is mixed, never guessed from the time or the file's length.
std::atomic<long> music_bytes{0};
std::atomic<int> music_ended{0};

void count_music(void*, Uint8*, int len) {
    if (Mix_PlayingMusic())
        music_bytes += len;
    else if (music_bytes > 0)
        music_ended = 1;
}

TEST_P(Track, LoadsAndItsFirstSecondsSound) {
    char name[40];
    std::snprintf(name, sizeof name, "music/talvor_common%02d.it", GetParam());
    Mix_Music* music = Mix_LoadMUS(data_path(name).c_str());
    ASSERT_NE(music, nullptr) << name << ": " << Mix_GetError();
    music_bytes = 0;
    music_ended = 0;
    Mix_SetPostMix(count_music, nullptr);
    ASSERT_EQ(Mix_PlayMusic(music, 1), 0);
    Uint32 start = SDL_GetTicks();
    while (music_bytes < MUSIC_BYTES && !music_ended && SDL_GetTicks() - start < WAIT_BOUND_MS)
        SDL_Delay(1);
    EXPECT_GE(music_bytes, MUSIC_BYTES) << name << ": three seconds of it mixed";
    EXPECT_EQ(music_ended, 0) << name << " ended within three seconds";
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    Mix_CloseAudio();   // flushes the file; TearDown's second close does nothing
    std::vector<int16_t> s = read_samples(raw_);
    ASSERT_GE(long(s.size()) * 2, long(music_bytes));
    Level l = level_of(s.data(), s.size());
    EXPECT_GT(l.peak, MUSIC_LOUD_ENOUGH) << name;
    EXPECT_EQ(l.clipped, 0) << name;
}

std::vector<unsigned char> read_file(const std::string& path) {
    std::vector<unsigned char> out(file_size(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) {
        out.resize(std::fread(out.data(), 1, out.size(), f));
        std::fclose(f);
    }
    return out;
}

unsigned u16_at(const std::vector<unsigned char>& m, size_t at) {
    return at + 1 < m.size() ? m[at] | m[at + 1] << 8 : 0;
}

uint32_t u32_at(const std::vector<unsigned char>& m, size_t at) {
    return u16_at(m, at) | uint32_t(u16_at(m, at + 2)) << 16;
}

// Played once, a track lasts its rows times speed ticks of 2.5/tempo seconds.
TEST_P(Track, LastsOneToTwoAndAHalfMinutes) {
    char name[40];
    std::snprintf(name, sizeof name, "music/talvor_common%02d.it", GetParam());
    std::vector<unsigned char> m = read_file(data_path(name));
    ASSERT_GT(m.size(), 192u) << name;
    unsigned orders = u16_at(m, 32), instruments = u16_at(m, 34);
    unsigned samples = u16_at(m, 36), patterns = u16_at(m, 38);
    EXPECT_GE(u16_at(m, 40), 0x200u) << "signed samples need Cwt 2.00 or later";
    double tick = 2.5 / m[51];
    long ticks = 0;
    for (unsigned i = 0; i < orders && m[192 + i] != 255; ++i) {
        unsigned p = m[192 + i];
        ASSERT_LT(p, patterns);
        uint32_t at = u32_at(m, 192 + orders + 4 * (instruments + samples + p));
        ticks += long(u16_at(m, at + 2)) * m[50];
    }
    EXPECT_GE(ticks * tick, 60.0) << name;
    EXPECT_LE(ticks * tick, 150.0) << name;
}

INSTANTIATE_TEST_SUITE_P(AllTracks, Track, ::testing::Range(0, 8));

}  // namespace
