#include "random.h"

// glibc's TYPE_3 additive generator: r[i] = r[i-31] + r[i-3], each value the
// sum's top 31 bits, the state kept as its last 34 words (word i at i mod 34).
constexpr int RANDOM_WORDS = 34;
constexpr int RANDOM_DISCARDED = 310; // glibc throws these away after a seed

struct RandomStream {
    int32_t words[RANDOM_WORDS];
    int next; // where the next word goes
};

static RandomStream game_draws;
static RandomStream track_draws;
// Tracks differ from the game's draws for the same seed, and stay apart from them.
constexpr uint32_t RANDOM_TRACK_SEED_MIX = 0x9E3779B9u;

static int32_t stream_next(RandomStream &s)
{
    int32_t v = int32_t(uint32_t(s.words[(s.next + RANDOM_WORDS - 3) % RANDOM_WORDS]) +
                        uint32_t(s.words[(s.next + RANDOM_WORDS - 31) % RANDOM_WORDS]));
    s.words[s.next] = v;
    s.next = (s.next + 1) % RANDOM_WORDS;
    return int32_t(uint32_t(v) >> 1);
}

static void stream_seed(RandomStream &s, uint32_t seed)
{
    s.words[0] = int32_t(seed == 0 ? 1 : seed);
    for (int i = 1; i < 31; i++) {
        // 16807 * r mod (2^31 - 1), without overflow (Schrage), on the signed word as glibc does
        int32_t hi = s.words[i - 1] / 127773, lo = s.words[i - 1] % 127773;
        int32_t word = 16807 * lo - 2836 * hi;
        s.words[i] = word < 0 ? word + 2147483647 : word;
    }
    for (int i = 31; i < RANDOM_WORDS; i++)
        s.words[i] = s.words[i - 31];
    s.next = 0;
    for (int i = 0; i < RANDOM_DISCARDED; i++)
        stream_next(s);
}

// Draws before any seed follow glibc's unseeded rand(), which is srand(1)'s.
static bool seeded;

void random_seed(uint32_t seed)
{
    stream_seed(game_draws, seed);
    stream_seed(track_draws, seed ^ RANDOM_TRACK_SEED_MIX);
    seeded = true;
}

static int32_t draw(RandomStream &s)
{
    if (!seeded)
        random_seed(1);
    return stream_next(s);
}

int random_below(int n) { return draw(game_draws) % n; }
int random_track_below(int n) { return draw(track_draws) % n; }
