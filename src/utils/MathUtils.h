#pragma once
// Geometry and number helpers of the battle and the screens.
//
// - Angles go through the rounded factors radDeg and degRad, not the exact
//   quotients, so straight-up directions come out a hair off 90, 180, 270.
// - Polygons are lists of points; the first edge runs from the last point to
//   the first.
#include "engine/Geometry.h"

#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

class MathUtils {
public:
    static constexpr double radiansToDegrees = 180.0 / std::numbers::pi;
    static constexpr double radDeg = 57.295776;
    static constexpr double degreesToRadians = std::numbers::pi / 180.0;
    static constexpr double degRad = 0.017453292;

    // Whether (px, py) lies in the rectangle; every edge belongs to it.
    static bool rcp(double rx, double ry, double w, double h, double px, double py);
    // Direction of (x, y) in degrees, in [0, 360); (0, 0) gives 0.
    static double ccl_angle(double x, double y);
    // value with exactly n digits after the point, rounded as printf rounds.
    static std::string point(double value, int n);

    static double round(double x);

    // Counters and balances saturate instead of wrapping: a + b, and a wide
    // stored value, held within the range of int.
    static int addClamped(int a, int64_t b);
    static int clampToInt(int64_t v);
    // v toward zero as static_cast does, held within int; NaN gives 0.
    static int truncClamped(double v);
    static eng::Vec2 rotateRad(double x, double y, double a);
    static eng::Vec2 rotate(double x, double y, double degrees);
    static double dst(double x1, double y1, double x2, double y2);
    // Even-odd crossing rule.
    static bool iip(const std::vector<eng::Vec2>& polygon, double x, double y);
    // Strictly closer than r to centre.
    static bool iic(eng::Vec2 centre, double r, double x, double y);
    static eng::Vec2 pAdd(eng::Vec2 a, eng::Vec2 b);
    // Separating-axis overlap of two convex polygons (two points: a segment);
    // touching counts as overlap.
    static bool isLineInRect(const std::vector<eng::Vec2>& polyA, const std::vector<eng::Vec2>& polyB);
    // Largest and smallest dot product of the points with (ax, ay).
    static std::pair<double, double> vec2Dot_max_min(const std::vector<eng::Vec2>& polygon, double ax,
                                                     double ay);
};
