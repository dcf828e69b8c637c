/*
 * Checks that Random is repeatable and keeps its bounds: equal seeds give equal draws, seed 0
 * gives a fixed sequence, and the range and uniform helpers stay within their limits.
 */
#include "utils/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random a(2024), b(2024), c(2025);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int64_t x = a.range(1, 1000);
        EXPECT_EQ(x, b.range(1, 1000));
        differs |= x != c.range(1, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, SequenceIsOurOwnAndFixed) {
    // The first draws of seed 0 are the published splitmix64 values.
    Random r(0);
    EXPECT_EQ(r.next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(r.next(), 0x6E789E6AA1B965F4ull);
    // Seeding again restarts the sequence, so the next draw equals the first.
    r.setSeed(0);
    EXPECT_EQ(r.next(), 0xE220A8397B1DCDAFull);
}

TEST(RandomTest, RangeCoversBothEndsAndNothingElse) {
    Random r(9);
    std::set<int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        int64_t x = r.range(-2, 3);
        ASSERT_GE(x, -2);
        ASSERT_LE(x, 3);
        seen.insert(x);
    }
    // -2 to 3 with both ends is six values, and the fixed seed makes the outcome the same on each
    // run.
    EXPECT_EQ(seen.size(), 6u);
}

TEST(RandomTest, DegenerateRanges) {
    Random r(1);
    EXPECT_EQ(r.range(5, 5), 5);
    // An end below the start gives back the start instead of failing.
    EXPECT_EQ(r.range(7, 3), 7);
    EXPECT_EQ(r.upTo(0), 1);
    for (int i = 0; i < 100; ++i) {
        double u = r.uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

} // namespace
