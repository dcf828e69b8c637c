#include "utils/Random.h"

#include <ctime>

Random& Random::shared() {
    static Random r(clockSeed());
    return r;
}

void Random::setSeed(uint64_t seed) {
    seed_ = seed;
    state_ = seed;
}

// splitmix64: every seed, 0 included, gives a full-quality sequence.
uint64_t Random::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int64_t Random::range(int64_t lo, int64_t hi) {
    if (hi <= lo) return lo;
    uint64_t span = uint64_t(hi) - uint64_t(lo) + 1;
    // A span of 2^64 wraps to 0: every draw is already in range.
    if (span == 0) return int64_t(next());
    // Reject the top sliver so every value is equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t x;
    do {
        x = next();
    } while (x >= limit);
    return int64_t(uint64_t(lo) + x % span);
}

double Random::uniform() { return double(next() >> 11) * 0x1.0p-53; }

uint64_t Random::clockSeed() { return uint64_t(std::time(nullptr)); }
