// The game's generator gives glibc's rand() numbers for every seed, and
// nothing outside the game draws from it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "rules/random.h"

TEST(Random, FollowsGlibcForEverySeedAndRange)
{
    for (unsigned seed : {0u, 1u, 2u, 1234u, 60000u, 2147483647u, 4294967295u})
        for (int n : {1, 3, 7, 800, 2147483647}) {
            std::srand(seed);
            random_seed(seed);
            for (int i = 0; i < 2000; i++)
                ASSERT_EQ(random_below(n), std::rand() % n) << "seed " << seed << ", range " << n << ", value " << i;
        }
}

TEST(Random, TheLibrarysDrawsLeaveTheGamesAlone)
{
    random_seed(5);
    int expected[100];
    for (int &e : expected)
        e = random_below(1000);
    random_seed(5);
    for (int e : expected) {
        std::rand(); // a library drawing on the C library's state
        random_track_below(7); // the music's rotation
        ASSERT_EQ(random_below(1000), e);
    }
}

TEST(Random, TrackDrawsAreTheirOwnAndFollowTheSeed)
{
    random_seed(9);
    int first[20];
    for (int &t : first)
        t = random_track_below(7);
    random_seed(9);
    random_below(7);
    bool differs = false;
    for (int t : first) {
        int again = random_track_below(7);
        ASSERT_EQ(again, t);
        differs |= t != first[0];
    }
    EXPECT_TRUE(differs);
}
