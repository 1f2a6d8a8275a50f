/*
 * Checks what snd_init leaves behind when all files are present, when some are missing and when
 * the device cannot open. Each test prepares the fixture, calls snd_init, then looks at the mixer,
 * the handles in the shared audio state and the settings. The return value is 1 in each case, so
 * only that state tells them apart.
 */
#include <SDL.h>

#include "audio_fixture.h"
#include "audio/audio_internal.h"
#include "persist/settings.h"

class AudioInit : public AudioTest {};

TEST_F(AudioInit, OpensTheDeviceAndLoadsEveryFile)
{
    EXPECT_EQ(snd_init(), 1);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The result counts openings, so 1 also shows that the device was opened just once.
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    EXPECT_EQ(frequency, 44000);
    EXPECT_EQ(format, AUDIO_S16LSB);
    EXPECT_EQ(channels, 2);
    // Passing -1 reads the volume without changing it; 64 is half of the mixer's maximum of 128.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    for (int n = 1; n <= SFX_COUNT; n++)
        EXPECT_NE(audio_state()->effects[n], nullptr) << n;
    for (int n = 0; n < MUS_TRACKS; n++)
        EXPECT_NE(audio_state()->tracks[n], nullptr) << n;
    EXPECT_EQ(cfg_sound(), 1);
    EXPECT_EQ(cfg_music(), 1);
}

TEST_F(AudioInit, MissingFilesLeaveTheirHandlesEmpty)
{
    remove_effect(3);
    remove_track(0);
    remove_track(7);
    EXPECT_EQ(snd_init(), 1);
    const AudioState &a = *audio_state();
    EXPECT_EQ(a.effects[3], nullptr);
    EXPECT_NE(a.effects[2], nullptr);
    EXPECT_EQ(a.tracks[0], nullptr);
    EXPECT_EQ(a.tracks[7], nullptr);
    EXPECT_NE(a.tracks[6], nullptr);
}

TEST_F(AudioInit, NoDeviceSwitchesMusicAndSoundOffAndLoadsNothing)
{
    break_device();
    EXPECT_EQ(snd_init(), 1);
    int frequency, channels;
    Uint16 format;
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0);
    EXPECT_EQ(cfg_sound(), 0);
    EXPECT_EQ(cfg_music(), 0);
    for (Mix_Chunk *chunk : audio_state()->effects)
        EXPECT_EQ(chunk, nullptr);
    for (Mix_Music *music : audio_state()->tracks)
        EXPECT_EQ(music, nullptr);

    GameState g{};
    g.sound_flags = SFX_CLICK;
    snd_play_flags(g);
    EXPECT_EQ(g.sound_flags, SFX_CLICK); // silent for the rest of the run
    mus_play(MENU_TRACK);
    EXPECT_EQ(audio_state()->current_track, 0);
}
