/*
 * Gives each test a fresh folder of generated effects and modules, runs the mixer on SDL's disk
 * driver so that its output lands in a file, and reads that file back. Set-up writes the sounds
 * and the driver's environment variables; the test then opens the device itself through snd_init.
 * Waits poll from the test's thread while a post-mix callback counts buffers. Reading the capture
 * closes the device, so it comes after the last mixer check, and tear-down can then close again
 * with no effect.
 */
#include "audio_fixture.h"

#include <SDL.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "fixture_sounds.h"
#include "audio/audio_internal.h"
#include "persist/settings.h"

namespace {

// Raised from the mixer's callback and read by the test's thread, hence atomic. It is never reset,
// so waits count from its present value.
std::atomic<int> buffers_mixed{0};

void count_buffer(void *, Uint8 *, int) { buffers_mixed++; }

const char CAPTURE_FILE[] = "device.raw";

} // namespace

MixerHeld::MixerHeld() { SDL_LockAudio(); }
MixerHeld::~MixerHeld() { SDL_UnlockAudio(); }

void AudioTest::SetUp()
{
    ASSERT_TRUE(work_folder_enter(work, "talvor-audio"));
    folder = work.folder;

    std::filesystem::create_directories("data/sound");
    std::filesystem::create_directories("data/music");
    char path[64];
    for (int n = 1; n <= SFX_COUNT; n++) {
        snprintf(path, sizeof path, "data/sound/sfx%d.wav", n);
        write_level_wav(path, effect_level(n), EFFECT_FRAMES[n]);
    }
    for (int n = 0; n < MUS_TRACKS; n++) {
        snprintf(path, sizeof path, "data/music/talvor_common%02d.it", n);
        write_tone_module(path, MODULE_ROWS);
    }

    // SDL_Init picks the driver, so its name must be in the environment before that call.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder + "/" + CAPTURE_FILE).c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1); // about four times real time
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // Settings outlive a test within one process, and some tests leave them off.
    cfg_set_sound(1);
    cfg_set_music(1);
    *audio_state() = AudioState{};
}

void AudioTest::TearDown()
{
    close_audio();
    SDL_Quit();
    ASSERT_TRUE(work_folder_leave(work));
}

void AudioTest::remove_effect(int n)
{
    char path[64];
    snprintf(path, sizeof path, "data/sound/sfx%d.wav", n);
    remove(path);
}

void AudioTest::remove_track(int n)
{
    char path[64];
    snprintf(path, sizeof path, "data/music/talvor_common%02d.it", n);
    remove(path);
}

// Works after SetUp because the driver reads the file name when the device opens, not in SDL_Init.
void AudioTest::break_device() { setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/device.raw", 1); }

bool AudioTest::wait_until(bool (*done)())
{
    Uint32 start = SDL_GetTicks();
    while (!done()) {
        // The unsigned difference stays right even if the tick counter wraps.
        if (SDL_GetTicks() - start > WAIT_BOUND_MS)
            return false;
        SDL_Delay(1);
    }
    return true;
}

// Kept outside the function because wait_until takes a plain function pointer, which a capturing
// lambda cannot become.
static int buffers_wanted;

bool AudioTest::wait_buffers(int count)
{
    int frequency, channels;
    Uint16 format;
    if (!Mix_QuerySpec(&frequency, &format, &channels))
        return false;
    Mix_SetPostMix(count_buffer, nullptr);
    // With 40 buffers already mixed and count 8, the wait ends at 48.
    buffers_wanted = buffers_mixed + count;
    return wait_until([] { return buffers_mixed >= buffers_wanted; });
}

// The game never frees its sounds; the tests do, so that each test starts a new device.
void AudioTest::close_audio()
{
    int frequency, channels;
    Uint16 format;
    if (!Mix_QuerySpec(&frequency, &format, &channels))
        return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    AudioState &a = *audio_state();
    for (Mix_Chunk *&chunk : a.effects) {
        Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    for (Mix_Music *&music : a.tracks) {
        if (music)
            Mix_FreeMusic(music);
        music = nullptr;
    }
    // Mix_QuerySpec gives the number of times the device was opened and each close undoes one, so
    // this runs until it reads 0.
    while (Mix_QuerySpec(&frequency, &format, &channels))
        Mix_CloseAudio();
}

std::vector<int16_t> AudioTest::captured()
{
    close_audio(); // the device's output file is complete once it is closed
    std::vector<int16_t> left;
    FILE *f = fopen(CAPTURE_FILE, "rb");
    if (!f)
        return left;
    int16_t frame[2];
    while (fread(frame, sizeof frame, 1, f) == 1)
        left.push_back(frame[0]);
    fclose(f);
    return left;
}

std::vector<Burst> AudioTest::bursts(const std::vector<int16_t> &left, size_t gap)
{
    std::vector<Burst> found;
    for (size_t i = 0; i < left.size(); i++) {
        if (left[i] == 0)
            continue;
        // With gap 4, sounding frames 10 and 13 join, while 10 and 14 part. With gap 1 nothing
        // joins, and each sounding frame is a burst of its own.
        if (!found.empty() && i - found.back().last < gap)
            found.back().last = i;
        else
            found.push_back({i, i});
    }
    return found;
}
