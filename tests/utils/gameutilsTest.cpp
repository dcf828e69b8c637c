/*
 * Checks the plane geometry helpers of gameutils against points worked out by hand: tiles,
 * circles, sectors, points along or turned about others, and a flight parabola. Sector axes are
 * radians turning clockwise from +x, and get_angle_pos turns clockwise too but takes degrees.
 * get_radian goes the other way, giving +pi/2 for straight up, so its result needs its sign
 * changed before it can serve as a sector axis.
 */
#include "utils/gameutils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {
constexpr double pi = std::numbers::pi;
}

TEST(gameutilsTest, TilesFloorSoNegativePointsLandInNegativeTiles) {
    // Tiles are 50 wide and 30 high and own their lower edge. Cutting towards zero would put -0.5
    // into tile 0.
    EXPECT_EQ(gameutils::x_pos_2_tile(49.9), 0);
    EXPECT_EQ(gameutils::x_pos_2_tile(50), 1);
    EXPECT_EQ(gameutils::x_pos_2_tile(-0.5), -1);
    EXPECT_EQ(gameutils::y_pos_2_tile(29.9), 0);
    EXPECT_EQ(gameutils::y_pos_2_tile(-30), -1);
    EXPECT_EQ(gameutils::y_pos_2_tile(-31), -2);
}

TEST(gameutilsTest, CircleExcludesItsEdge) {
    // (3, 4) is exactly 5 from the centre. The comparison is strict, so a circle of radius 0 does
    // not even hold its own centre.
    EXPECT_FALSE(gameutils::is_point_in_circle(3, 4, 0, 0, 5));
    EXPECT_TRUE(gameutils::is_point_in_circle(3, 3.99, 0, 0, 5));
    EXPECT_FALSE(gameutils::is_point_in_circle(0, 0, 0, 0, 0));
}

TEST(gameutilsTest, SectorAxisTurnsClockwise) {
    // Axis pi/2 clockwise from +x points down.
    EXPECT_TRUE(gameutils::is_point_infan(0, -50, 0, 0, 100, pi / 2, pi / 2));
    EXPECT_FALSE(gameutils::is_point_infan(0, 50, 0, 0, 100, pi / 2, pi / 2));
    // Half the opening either side of the axis.
    EXPECT_TRUE(gameutils::is_point_infan(50, 20, 0, 0, 100, 0, pi / 2));
    // An opening of pi/2 leaves 45 degrees on either side: (50, 20) is about 21.8 degrees off the
    // axis, (20, 50) about 68.2.
    EXPECT_FALSE(gameutils::is_point_infan(20, 50, 0, 0, 100, 0, pi / 2));
    // Beyond the radius, even on the axis.
    EXPECT_FALSE(gameutils::is_point_infan(100, 0, 0, 0, 100, 0, pi));
    // Close to the centre every direction counts.
    for (double dir : {0.0, pi / 2, pi, -pi / 3})
        EXPECT_TRUE(gameutils::is_point_infan(-3, 0, 0, 0, 100, dir, 0.1)) << dir;
}

TEST(gameutilsTest, FanCentreLiesOnTheSectorAxis) {
    for (double dir : {0.0, pi / 3, pi / 2, 2.0, -1.0}) {
        const auto p = gameutils::get_fan_center_pos(10, 20, 40, dir);
        EXPECT_NEAR(gameutils::position_distance(10, 20, p.x, p.y), 40, 1e-3) << dir;
        // Ties both helpers to the same turning sense, as the sector is only 0.1 radians wide. The
        // halfway point is used because p itself sits on the excluded edge.
        EXPECT_TRUE(gameutils::is_point_infan(10 + (p.x - 10) / 2, 20 + (p.y - 20) / 2, 10, 20, 40, dir, 0.1))
            << dir;
    }
}

TEST(gameutilsTest, PointsAlongAndAroundOtherPoints) {
    // (1, 1) to (4, 5) is 5 long, so a distance of 10 passes the second point and ends at (1 + 6,
    // 1 + 8).
    auto p = gameutils::get_point_by_dist(1, 1, 4, 5, 10);
    EXPECT_NEAR(p.x, 7, 1e-4);
    EXPECT_NEAR(p.y, 9, 1e-4);
    // No direction between equal points: stay put rather than give NaN.
    p = gameutils::get_point_by_dist(2, 3, 2, 3, 10);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 3);

    // (10, 0) about (0, 0) by 90 degrees clockwise ends at (0, -10).
    p = gameutils::get_angle_pos(0, 0, 10, 0, 90);
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);
    // A negative angle turns counterclockwise: 10 above the pivot becomes 10 to its left.
    p = gameutils::get_angle_pos(5, 5, 5, 15, -90);
    EXPECT_NEAR(p.x, -5, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);

    EXPECT_NEAR(gameutils::radian_to_angle(pi / 2), 90, 1e-12);
    EXPECT_NEAR(gameutils::angle_to_radian(180), pi, 1e-12);
    EXPECT_NEAR(gameutils::get_radian(1, 1, 1, 3), pi / 2, 1e-12);
}

TEST(gameutilsTest, FlightParabolaPassesThroughBothEndsAndItsTop) {
    auto f = gameutils::calc_hit_fly_abc({0, 0}, {100, 0}, 50);
    ASSERT_TRUE(f);
    // At the midpoint x = 50 this gives -0.02 * 2500 + 2 * 50 = 50, the height asked for.
    EXPECT_NEAR(f->a, -0.02, 1e-12);
    EXPECT_NEAR(f->b, 2, 1e-12);
    EXPECT_NEAR(f->c, 0, 1e-12);

    struct Case {
        eng::Vec2 p1, p2;
        double h;
    };
    const Case cases[] = {
        {{-10, 0}, {30, 0}, 40},   // x2 = -3 x1
        {{200, 80}, {40, 20}, 60}, // right to left, uneven ends
        {{-50, -5}, {-20, 10}, 5},
    };
    for (const auto& c : cases) {
        auto g = gameutils::calc_hit_fly_abc(c.p1, c.p2, c.h);
        ASSERT_TRUE(g);
        // The height is measured from the lower end and reached at the middle x. In the second
        // case that is x = 120, y = 20 + 60 = 80, level with the end at x = 200, so with uneven
        // ends the curve can rise higher elsewhere.
        const double xm = (c.p1.x + c.p2.x) / 2.0, ym = std::min(c.p1.y, c.p2.y) + c.h;
        EXPECT_NEAR(gameutils::get_hit_flyY(*g, c.p1.x), c.p1.y, 1e-9);
        EXPECT_NEAR(gameutils::get_hit_flyY(*g, c.p2.x), c.p2.y, 1e-9);
        EXPECT_NEAR(gameutils::get_hit_flyY(*g, xm), ym, 1e-9);
    }
    // Two points with the same x have no parabola y = f(x) through them, so the result is empty.
    EXPECT_FALSE(gameutils::calc_hit_fly_abc({5, 0}, {5, 40}, 10));
}
