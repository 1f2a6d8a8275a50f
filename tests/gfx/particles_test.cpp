/*
 * Checks the life of a particle burst in the global particle_bursts array: spawning fills a slot
 * with four sparks and a life of 50, each update moves the sparks and takes one from the life, and
 * drawing puts a random picture at each live spark. A slot whose life is zero or less is free.
 * Spawning and drawing both take numbers from the shared random generator, so tests seed it, note
 * the numbers to come, seed it again and then run the code.
 */
#include "gfx_fixture.h"

#include "gfx/particles.h"
#include "gfx/particles_internal.h"
#include "rules/random.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>

namespace {

class Particles : public testing::Test {
protected:
    void SetUp() override
    {
        reload_fixture_pictures();
        // A zeroed slot has life 0 and so is free; without this, bursts of an earlier test would
        // shift which slot a spawn takes.
        std::memset(particle_bursts, 0, sizeof particle_bursts);
    }
};

TEST_F(Particles, SpawnDrawsEightNumbersInOrder)
{
    random_seed(77);
    int draws[8];
    for (int j = 0; j < 8; j += 2) {
        // Two numbers per spark, the horizontal one first. Swapping the calls would change both
        // speeds, as the ranges differ and the generator's sequence is shared.
        draws[j] = random_below(60);
        draws[j + 1] = random_below(15);
    }
    random_seed(77);
    particles_spawn(400, 300);
    const ParticleBurst &b = particle_bursts[0];
    EXPECT_EQ(b.life, 50);
    for (int j = 0; j < 4; j++) {
        EXPECT_EQ(b.x[j], 400);
        EXPECT_EQ(b.y[j], 300);
        // A draw of 0 to 59 gives a sideways speed from 20 down to -39, and a draw of 0 to 14
        // gives a vertical one from -30 to -16, so a new spark starts upward.
        EXPECT_EQ(b.dx[j], 20 - draws[2 * j]);
        EXPECT_EQ(b.dy[j], draws[2 * j + 1] - 30);
        EXPECT_GE(b.dx[j], -39);
        EXPECT_LE(b.dx[j], 20);
        EXPECT_GE(b.dy[j], -30);
        EXPECT_LE(b.dy[j], -16);
    }
}

TEST_F(Particles, TakesTheFirstFreeSlot)
{
    particle_bursts[0].life = 3;
    particle_bursts[1].life = 50;
    particle_bursts[3].life = -2; // free too, but later
    particles_spawn(10, 20);
    EXPECT_EQ(particle_bursts[2].life, 50);
    EXPECT_EQ(particle_bursts[2].x[0], 10);
    EXPECT_EQ(particle_bursts[3].life, -2);
    EXPECT_EQ(particle_bursts[0].life, 3);
}

TEST_F(Particles, WithEverySlotAliveBurstZeroRestarts)
{
    for (int i = 0; i < MAX_BURSTS; i++)
        particles_spawn(int16_t(i), 0);
    ParticleBurst before[MAX_BURSTS];
    std::memcpy(before, particle_bursts, sizeof before);
    // Ages all bursts to 49 while keeping them alive, so a life of 50 in slot 0 after the next
    // spawn can only mean a restart.
    particles_update();
    std::memcpy(before, particle_bursts, sizeof before);
    particles_spawn(555, 444);
    EXPECT_EQ(particle_bursts[0].life, 50);
    EXPECT_EQ(particle_bursts[0].x[3], 555);
    EXPECT_EQ(particle_bursts[0].y[3], 444);
    // Slots 1 to 34 must be unchanged byte for byte.
    EXPECT_EQ(std::memcmp(before + 1, particle_bursts + 1, sizeof(ParticleBurst) * 34), 0);
}

TEST_F(Particles, SparksFallUnderAConstantPull)
{
    ParticleBurst &b = particle_bursts[0];
    b.life = 50;
    for (int j = 0; j < 4; j++) {
        b.x[j] = 400;
        b.y[j] = 300;
        b.dx[j] = -10;
        b.dy[j] = int16_t(-30 + j);
    }
    const int want_y[] = {270, 244, 222};
    for (int n = 1; n <= 8; n++) {
        particles_update();
        EXPECT_EQ(b.x[0], 400 - 10 * n);
        // The position moves by dy first and dy then grows by 4. From 300 with dy -30: 270, then
        // -26 gives 244, then -22 gives 222. After eight updates y is 300 - 240 + 112 = 172 and dy
        // is 2, so the ninth update moves the spark down to 174.
        EXPECT_EQ(b.y[0], 300 - 30 * n + 2 * n * (n - 1));
        if (n <= 3) {
            EXPECT_EQ(b.y[0], want_y[n - 1]);
        }
        EXPECT_EQ(b.y[2], 300 - 28 * n + 2 * n * (n - 1));
    }
    EXPECT_EQ(b.y[0], 172);
    particles_update();
    EXPECT_GT(b.y[0], 172); // past the top
}

TEST_F(Particles, ABurstIsFreeAfterExactlyFiftyUpdates)
{
    particles_spawn(0, 0);
    for (int n = 0; n < 49; n++)
        particles_update();
    EXPECT_EQ(particle_bursts[0].life, 1);
    particles_update();
    EXPECT_EQ(particle_bursts[0].life, 0);
    int16_t x = particle_bursts[0].x[0];
    particles_update(); // a free burst is left alone
    EXPECT_EQ(particle_bursts[0].x[0], x);
    EXPECT_EQ(particle_bursts[0].life, 0);
}

TEST_F(Particles, PositionsWrapAtSixteenBits)
{
    ParticleBurst &b = particle_bursts[0];
    // One update is enough: a burst still moves in the update that ends its life.
    b.life = 1;
    b.x[0] = 32767;
    b.dx[0] = 1;
    particles_update();
    EXPECT_EQ(b.x[0], -32768);
}

TEST_F(Particles, EachLiveSparkDrawsARandomPictureCentredOnIt)
{
    fill_canvas(0);
    for (int i : {0, 2}) {
        ParticleBurst &b = particle_bursts[i];
        b.life = 1;
        for (int j = 0; j < 4; j++) {
            b.x[j] = int16_t(100 + 40 * j);
            b.y[j] = int16_t(100 + 50 * i);
        }
    }
    particle_bursts[1].life = 0; // free: not drawn, no number drawn
    particle_bursts[1].x[0] = 500;
    particle_bursts[1].y[0] = 500;
    random_seed(9);
    // Two live bursts of four sparks take eight numbers; the ninth shows afterwards how far the
    // generator has moved.
    int picks[9];
    for (int &p : picks)
        p = random_below(3);
    random_seed(9);
    particles_draw();
    EXPECT_EQ(random_below(3), picks[8]); // exactly eight were drawn
    int n = 0;
    for (int i : {0, 2})
        for (int j = 0; j < 4; j++, n++) {
            // The three particle pictures are entries 20 to 22 of the fixture table. The pick
            // order follows bursts first, then sparks within a burst.
            const FixturePicture &p = FIXTURE_PICTURES[20 + picks[n]];
            // Half the size is rounded down, so a picture of odd width has its spare pixel's share
            // settled by this division.
            int left = 100 + 40 * j - p.w / 2, top = 100 + 50 * i - p.h / 2;
            EXPECT_EQ(canvas_pixel(left, top), p.colour) << i << "," << j;
            EXPECT_EQ(canvas_pixel(left + p.w - 1, top + p.h - 1), p.colour);
            EXPECT_EQ(canvas_pixel(left - 1, top), 0);
            EXPECT_EQ(canvas_pixel(left + p.w, top + p.h - 1), 0);
        }
    EXPECT_EQ(canvas_pixel(500, 500), 0);
}

TEST_F(Particles, SparksOffTheCanvasAreClipped)
{
    ParticleBurst &b = particle_bursts[0];
    b.life = 5;
    for (int j = 0; j < 4; j++) {
        // Spark 0 lies far off to the left and spark 1 far below, while sparks 2 and 3 sit on the
        // last canvas pixel (799, 599), where a centred picture crosses both edges.
        b.x[j] = int16_t(j == 0 ? -30000 : 799);
        b.y[j] = int16_t(j == 1 ? 30000 : 599);
    }
    particles_draw(); // must not write outside the canvas
    SUCCEED();
}

} // namespace
