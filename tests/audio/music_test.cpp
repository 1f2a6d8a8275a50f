/*
 * Checks which track is current, when one starts and how long it is heard. Tests that listen let
 * the short modules run out, then measure bursts in the captured output; the others read the
 * current track and the mixer's playing state directly. Seeding the random generator makes the
 * rotation repeatable and also reveals whether a call drew a number.
 */
#include <cstdlib>

#include "audio_fixture.h"
#include "fixture_sounds.h"
#include "audio/audio_internal.h"
#include "persist/settings.h"
#include "rules/random.h"

namespace {

bool music_stopped() { return Mix_PlayingMusic() == 0; }

// A row is 44000 * 25 / 2550 = 431 frames, so 32 rows make 13792 frames, about a third of a
// second.
constexpr size_t MODULE_FRAMES = MODULE_ROWS * MODULE_ROW_FRAMES;
// Silence longer than this parts two tracks; the module itself never rests that long.
constexpr size_t TRACK_GAP_FRAMES = 4 * AUDIO_BUFFER_SAMPLES;
// Twice the gap that parts two tracks, so waiting this long between them keeps their bursts
// separate.
constexpr int QUIET_BUFFERS = 8;

size_t length(const Burst &b) { return b.last - b.first + 1; }

} // namespace

class Music : public AudioTest {};

TEST_F(Music, MenuTrackPlaysOnce)
{
    ASSERT_EQ(snd_init(), 1);
    {
        MixerHeld held;
        mus_play(MENU_TRACK);
        EXPECT_EQ(audio_state()->current_track, MENU_TRACK);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
    }
    ASSERT_TRUE(wait_until(music_stopped));
    // Plays on past the end, so that a track starting over by itself would show up in the capture.
    ASSERT_TRUE(wait_buffers(QUIET_BUFFERS));
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    std::vector<Burst> b = bursts(captured(), TRACK_GAP_FRAMES);
    ASSERT_EQ(b.size(), 1u);
    // The bounds are 10344 and 20688 frames: room for inexact timing, but a module cut to half or
    // played twice (27584) falls outside.
    EXPECT_GT(length(b[0]), MODULE_FRAMES * 3 / 4);
    EXPECT_LT(length(b[0]), MODULE_FRAMES * 3 / 2);
}

TEST_F(Music, RotationStartsAnotherPlayTrackOnceOneHasEnded)
{
    ASSERT_EQ(snd_init(), 1);
    random_seed(3);
    mus_play(MENU_TRACK);
    int previous = MENU_TRACK;
    for (int round = 0; round < 3; round++) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(wait_until(music_stopped));
        ASSERT_TRUE(wait_buffers(QUIET_BUFFERS));
        // Declared after the waits and released at the end of each round, since a held mixer could
        // never finish the track being waited for.
        MixerHeld held;
        mus_rotate();
        int now = audio_state()->current_track;
        EXPECT_NE(now, previous);
        EXPECT_GE(now, 0);
        EXPECT_LT(now, MENU_TRACK);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        previous = now;
    }
    ASSERT_TRUE(wait_until(music_stopped));
    // The menu track and three rotations make four bursts.
    EXPECT_EQ(bursts(captured(), TRACK_GAP_FRAMES).size(), 4u);
}

TEST_F(Music, RotationDoesNothingWhileMusicPlays)
{
    ASSERT_EQ(snd_init(), 1);
    MixerHeld held;
    mus_play(3);
    random_seed(9);
    // Learns what seed 9 draws first. After reseeding, the same draw comes again if mus_rotate
    // took none in between.
    int next_draw = random_track_below(7);
    random_seed(9);
    mus_rotate();
    EXPECT_EQ(random_track_below(7), next_draw) << "no track was drawn";
    EXPECT_EQ(audio_state()->current_track, 3);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(Music, RotationNeverPicksTheCurrentTrackNorTheMenuTrack)
{
    for (int n = 0; n < MUS_TRACKS; n++)
        remove_track(n); // nothing ever plays, so every call rotates
    ASSERT_EQ(snd_init(), 1);
    random_seed(1);
    // Starts from the menu track, as after leaving the menu; from then on each call's pick is the
    // next call's track to avoid.
    audio_state()->current_track = MENU_TRACK;
    bool seen[MUS_TRACKS] = {};
    for (int i = 0; i < 500; i++) {
        int previous = audio_state()->current_track;
        mus_rotate();
        int now = audio_state()->current_track;
        ASSERT_NE(now, previous);
        ASSERT_GE(now, 0);
        ASSERT_LT(now, MENU_TRACK);
        seen[now] = true;
    }
    for (int n = 0; n < MENU_TRACK; n++)
        EXPECT_TRUE(seen[n]) << n;
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(Music, TrackNumbersOutsideTheEightDoNothing)
{
    ASSERT_EQ(snd_init(), 1);
    audio_state()->current_track = 2;
    // The first number past the last track, the first below zero, and both ends of the 16-bit
    // range.
    for (int16_t n : {int16_t(8), int16_t(-1), int16_t(32767), int16_t(-32768)}) {
        SCOPED_TRACE(n);
        mus_play(n);
        EXPECT_EQ(audio_state()->current_track, 2);
        EXPECT_EQ(Mix_PlayingMusic(), 0);
    }
}

TEST_F(Music, TrackThatDidNotLoadIsCurrentAllTheSame)
{
    remove_track(5);
    ASSERT_EQ(snd_init(), 1);
    mus_play(5);
    EXPECT_EQ(audio_state()->current_track, 5);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(Music, WithMusicOffNothingPlaysOrRotates)
{
    ASSERT_EQ(snd_init(), 1);
    cfg_set_music(0);
    // Set by hand to a track that neither call asks for, so any change to it would show.
    audio_state()->current_track = 4;
    mus_play(MENU_TRACK);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    random_seed(9);
    int next_draw = random_track_below(7);
    random_seed(9);
    mus_rotate();
    EXPECT_EQ(random_track_below(7), next_draw) << "no track was drawn";
    EXPECT_EQ(audio_state()->current_track, 4);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(Music, MenuEntryRestartsTheMenuTrackFromItsBeginning)
{
    ASSERT_EQ(snd_init(), 1);
    mus_play(MENU_TRACK);
    // Lets about half of the module play before the restart.
    ASSERT_TRUE(wait_buffers(int(MODULE_FRAMES / 2 / AUDIO_BUFFER_SAMPLES)));
    {
        MixerHeld held;
        ASSERT_EQ(Mix_PlayingMusic(), 1);
        mus_play(MENU_TRACK);
    }
    ASSERT_TRUE(wait_until(music_stopped));
    std::vector<Burst> b = bursts(captured(), TRACK_GAP_FRAMES);
    ASSERT_EQ(b.size(), 1u);
    // Half a module and then a whole one give about 20688 frames. One play left to run on gives
    // about 13792, below the bound of 17240. The restart leaves no long silence, so both parts
    // count as one burst.
    EXPECT_GT(length(b[0]), MODULE_FRAMES * 5 / 4);
}
