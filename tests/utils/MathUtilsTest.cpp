/*
 * Pins the numeric edges of MathUtils, mostly with tables of inputs and expected results: angles,
 * hit tests, decimal text, rotation, separating-axis overlap and saturating integers. The loops
 * stream a row's inputs into the failure message, since the expected value alone would not tell
 * which row failed. Edge conventions differ between helpers: the rectangle includes its border and
 * touching polygons overlap, but the circle leaves its edge out.
 */
#include "utils/MathUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(MathUtilsTest, CclAngleOnTheAxesAndInEachQuadrant) {
    struct Case {
        double x, y, want;
    };
    // The rounded factor 57.295776 keeps the axes a hair off the round values.
    const Case cases[] = {
        {1, 0, 0.0},
        {0, 1, 89.9999944},
        {-1, 0, 179.9999887},
        {0, -1, 270.0000056},
        {1, 1, 44.9999972},
        {-1, 1, 134.9999915},
        {-1, -1, 225.0000084},
        {1, -1, 315.0000028},
        {0, 0, 0.0},
    };
    for (const auto& c : cases) {
        const double got = MathUtils::ccl_angle(c.x, c.y);
        EXPECT_NEAR(got, c.want, 1e-6) << c.x << "," << c.y;
        // The result lies in [0, 360), so directions below the x axis wrap round: (0, -1) gives
        // 360 - 89.9999944 = 270.0000056.
        EXPECT_GE(got, 0.0);
        EXPECT_LT(got, 360.0);
    }
    // A more exact 180/pi would bring this to 90; the check holds the rounded factor in place.
    EXPECT_NE(MathUtils::ccl_angle(0, 1), 90.0);
}

TEST(MathUtilsTest, RcpIncludesEveryEdge) {
    struct Case {
        double px, py;
        bool in;
    };
    const Case cases[] = {
        {0, 0, true},    {100, 100, true}, {100, 0, true},   {0, 100, true},   {50, 50, true},
        {100.5, 50, false}, {-0.5, 50, false}, {50, 100.5, false}, {50, -0.01, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathUtils::rcp(0, 0, 100, 100, c.px, c.py), c.in) << c.px << "," << c.py;
}

TEST(MathUtilsTest, PointWritesExactlyNDecimalsRoundedAsPrintf) {
    struct Case {
        double value;
        int n;
        const char* want;
    };
    // Ties that a double holds exactly go to the even digit: 0.5 gives 0, 2.5 gives 2, 3.5 gives
    // 4. 2.675 is no tie, because it is stored slightly below its decimal value and so becomes
    // 2.67.
    const Case cases[] = {
        {0.5, 0, "0"},   {2.5, 0, "2"},      {3.5, 0, "4"},  {12.345, 1, "12.3"},
        {2.675, 2, "2.67"}, {7, 2, "7.00"}, {-1.25, 1, "-1.2"}, {59.6, 0, "60"},
    };
    for (const auto& c : cases) EXPECT_EQ(MathUtils::point(c.value, c.n), c.want) << c.value << " " << c.n;
}

TEST(MathUtilsTest, RotateTurnsAboutTheOriginAndRoundGoesHalfUp) {
    const eng::Vec2 p = MathUtils::rotate(1, 0, 90);
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 1, 1e-6);
    EXPECT_EQ(MathUtils::round(2.5), 3);
    // Half up means towards positive infinity, so -2.5 goes to -2, where std::round would give -3.
    EXPECT_EQ(MathUtils::round(-2.5), -2);
    EXPECT_DOUBLE_EQ(MathUtils::dst(0, 0, 3, 4), 5);
}

TEST(MathUtilsTest, PointInPolygonAndCircle) {
    const std::vector<eng::Vec2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(MathUtils::iip(square, 5, 5));
    EXPECT_FALSE(MathUtils::iip(square, 15, 5));
    EXPECT_FALSE(MathUtils::iip({}, 0, 0));
    // (3, 3.9) is about 4.92 from the centre, within radius 5, while (3, 4) is exactly 5 away.
    EXPECT_TRUE(MathUtils::iic({0, 0}, 5, 3, 3.9));
    EXPECT_FALSE(MathUtils::iic({0, 0}, 5, 3, 4)) << "the circle's edge is outside";
}

TEST(MathUtilsTest, SeparatingAxisOverlapCountsTouching) {
    const std::vector<eng::Vec2> a = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<eng::Vec2> touching = {{10, 0}, {20, 0}, {20, 10}, {10, 10}};
    const std::vector<eng::Vec2> apart = {{11, 0}, {20, 0}, {20, 10}, {11, 10}};
    // A segment given as two points. Both ends lie outside the square, so checking end points
    // alone would miss the crossing.
    const std::vector<eng::Vec2> crossing = {{-5, 5}, {15, 5}};
    EXPECT_TRUE(MathUtils::isLineInRect(a, touching));
    EXPECT_FALSE(MathUtils::isLineInRect(a, apart));
    EXPECT_TRUE(MathUtils::isLineInRect(crossing, a));
    // On the axis (1, 0) just the x values count, spanning 0 to 10; the maximum is returned first.
    auto [hi, lo] = MathUtils::vec2Dot_max_min(a, 1, 0);
    EXPECT_EQ(hi, 10);
    EXPECT_EQ(lo, 0);
}

TEST(MathUtilsTest, ClampedArithmeticSaturatesAtTheEndsOfInt) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    constexpr int64_t kWideMax = std::numeric_limits<int64_t>::max(), kWideMin = std::numeric_limits<int64_t>::min();
    const struct {
        int a;
        int64_t b;
        int sum;
    } sums[] = {
        {5, -7, -2},
        {kMax, 1, kMax},
        {kMin, -1, kMin},
        {kMax, kWideMax, kMax},
        {kMin, kWideMin, kMin},
        // The far side of either end wins over the int on the other.
        {kMax, kWideMin, kMin},
        {kMin, kWideMax, kMax},
        {0, int64_t(kMax) + 1, kMax},
        {-1, int64_t(kMax) + 1, kMax},
        {kMin, int64_t(kMax) - kMin, kMax},
    };
    // b has 64 bits, so a plain sum such as kMax + kWideMax would overflow even int64_t. The last
    // row, kMin + (kMax - kMin), reaches kMax exactly without needing the clamp.
    for (const auto& c : sums) EXPECT_EQ(MathUtils::addClamped(c.a, c.b), c.sum) << c.a << " + " << c.b;

    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        int want;
    } truncs[] = {{std::nan(""), 0}, {-std::nan(""), 0}, {2.9, 2}, {-2.9, -2}, {1e300, kMax},
                  {-inf, kMin},      {inf, kMax},        {-0.5, 0}};
    // Casting NaN or an out-of-range double to int is undefined, so these need handling before the
    // cast; in-range values lose their fraction towards zero.
    for (const auto& c : truncs) EXPECT_EQ(MathUtils::truncClamped(c.v), c.want) << c.v;
}
