/*
 * Checks that raised sound flags start the right effects on the right channels and are lowered, or
 * stay raised when sound is off. Channel states are read right after snd_play_flags, mostly with
 * the mixer held; what was really heard is then counted from the captured levels once the channels
 * fall idle.
 */
#include "audio_fixture.h"
#include "persist/settings.h"

namespace {

// Frames at which effect n was sounding, read from the levels' bits.
std::vector<int> frames_sounding(const std::vector<int16_t> &left)
{
    // One extra place lets effect n be counted at index n; index 0 stays 0.
    std::vector<int> count(SFX_COUNT + 1, 0);
    // Effects 1 and 2 have levels 256 and 512, so a frame of 768 counts for both. All five
    // together reach 7936, which fits 16 bits without clipping, so the bits stay readable.
    for (int16_t v : left)
        for (int n = 1; n <= SFX_COUNT; n++)
            if (v & effect_level(n))
                count[n]++;
    return count;
}

bool no_channel_playing() { return Mix_Playing(-1) == 0; }

} // namespace

class SoundEffects : public AudioTest {};

TEST_F(SoundEffects, RaisedEffectSoundsOnceOnItsChannel)
{
    ASSERT_EQ(snd_init(), 1);
    GameState g{};
    g.sound_flags = SFX_SCORE;
    {
        MixerHeld held;
        snd_play_flags(g);
        EXPECT_EQ(g.sound_flags, 0);
        EXPECT_EQ(Mix_Playing(1), 1);
        // With -1 the mixer counts all playing channels, so 1 means that no other channel started.
        EXPECT_EQ(Mix_Playing(-1), 1);
    }
    ASSERT_TRUE(wait_until(no_channel_playing));
    std::vector<int> count = frames_sounding(captured());
    EXPECT_EQ(count[1], EFFECT_FRAMES[1]);
    for (int n = 2; n <= SFX_COUNT; n++)
        EXPECT_EQ(count[n], 0) << n;
}

TEST_F(SoundEffects, TwoEffectsOfOneFrameBothSound)
{
    ASSERT_EQ(snd_init(), 1);
    GameState g{};
    g.sound_flags = SFX_SCORE | SFX_CLICK;
    {
        MixerHeld held;
        snd_play_flags(g);
        EXPECT_EQ(g.sound_flags, 0);
        EXPECT_EQ(Mix_Playing(1), 1);
        EXPECT_EQ(Mix_Playing(2), 1);
    }
    ASSERT_TRUE(wait_until(no_channel_playing));
    std::vector<int16_t> left = captured();
    std::vector<int> count = frames_sounding(left);
    EXPECT_EQ(count[1], EFFECT_FRAMES[1]);
    EXPECT_EQ(count[2], EFFECT_FRAMES[2]);
    bool overlapped = false;
    // The sum, 768, appears only in a frame where both effects were mixed together.
    for (int16_t v : left)
        overlapped |= v == effect_level(1) + effect_level(2);
    EXPECT_TRUE(overlapped);
}

TEST_F(SoundEffects, EveryBitPlaysItsOwnFileOnItsOwnChannel)
{
    ASSERT_EQ(snd_init(), 1);
    // Ordered by effect number: the flag at index n must play file n on channel n.
    const int32_t bits[SFX_COUNT + 1] = {0, SFX_SCORE, SFX_CLICK, SFX_SCROLL, SFX_WARN, SFX_BROOM};
    for (int n = 1; n <= SFX_COUNT; n++) {
        SCOPED_TRACE(n);
        // The previous round's hold has ended by now, so its effect can run out and leave the
        // channels idle for the exact check below.
        ASSERT_TRUE(wait_until(no_channel_playing));
        GameState g{};
        g.sound_flags = bits[n];
        MixerHeld held;
        snd_play_flags(g);
        EXPECT_EQ(g.sound_flags, 0);
        for (int c = 0; c < MIX_CHANNELS; c++)
            EXPECT_EQ(Mix_Playing(c), c == n ? 1 : 0) << c;
    }
    ASSERT_TRUE(wait_until(no_channel_playing));
    std::vector<int> count = frames_sounding(captured());
    for (int n = 1; n <= SFX_COUNT; n++)
        EXPECT_EQ(count[n], EFFECT_FRAMES[n]) << n;
}

TEST_F(SoundEffects, WithSoundOffNothingSoundsAndTheBitsStay)
{
    ASSERT_EQ(snd_init(), 1);
    cfg_set_sound(0);
    GameState g{};
    g.sound_flags = SFX_SCORE | SFX_CLICK;
    for (int frame = 0; frame < 3; frame++) {
        snd_play_flags(g);
        EXPECT_EQ(g.sound_flags, SFX_SCORE | SFX_CLICK);
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
    ASSERT_TRUE(wait_buffers(10));
    std::vector<int16_t> left = captured();
    // Shows that the device did play on, so that finding no bursts means silence and not an empty
    // capture.
    EXPECT_GE(left.size(), 10u * AUDIO_BUFFER_SAMPLES);
    // A gap of 1 is enough, as even a single sounding frame would give a burst.
    EXPECT_TRUE(bursts(left, 1).empty());
}

TEST_F(SoundEffects, MissingEffectLowersItsBitSilently)
{
    remove_effect(2);
    ASSERT_EQ(snd_init(), 1);
    GameState g{};
    g.sound_flags = SFX_SCORE | SFX_CLICK;
    snd_play_flags(g);
    EXPECT_EQ(g.sound_flags, 0);
    // Needs no hold: a channel that was never started is idle whenever it is asked.
    EXPECT_EQ(Mix_Playing(2), 0);
    ASSERT_TRUE(wait_until(no_channel_playing));
    std::vector<int> count = frames_sounding(captured());
    EXPECT_EQ(count[1], EFFECT_FRAMES[1]);
    EXPECT_EQ(count[2], 0);
}
