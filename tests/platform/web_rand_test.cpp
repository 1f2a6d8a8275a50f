// The browser build's rand() is glibc's: the same seed, the same numbers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "websdl/web_rand.h"

TEST(WebRand, FollowsGlibcForEverySeed)
{
    for (unsigned seed : {0u, 1u, 2u, 1234u, 60000u, 2147483647u, 4294967295u}) {
        std::srand(seed);
        web_glibc_srand(seed);
        for (int i = 0; i < 2000; i++)
            ASSERT_EQ(web_glibc_rand(), std::rand()) << "seed " << seed << ", value " << i;
    }
}
