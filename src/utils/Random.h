#pragma once
// The game's random generator. One shared generator serves every draw of the
// game (spawn positions, zombie kinds, sounds, rewards); tests seed it. The
// generator and its mapping onto ranges are our own, so a seed gives the same
// sequence with every standard library.
#include <cstdint>

class Random {
public:
    explicit Random(uint64_t seed = 0) { setSeed(seed); }

    // The generator the game draws from.
    static Random& shared();

    void setSeed(uint64_t seed);
    uint64_t getSeed() const { return seed_; }

    // Raw 64-bit draw.
    uint64_t next();
    // Integer in [lo, hi], both included; lo > hi yields lo.
    int64_t range(int64_t lo, int64_t hi);
    // Integer in [1, n], like a die with n faces; n < 1 yields 1.
    int64_t upTo(int64_t n) { return range(1, n); }
    // Real number in [0, 1).
    double uniform();

    // Wall-clock seconds, the default seed of a launch.
    static uint64_t clockSeed();

private:
    uint64_t seed_ = 0;
    uint64_t state_ = 0;
};
