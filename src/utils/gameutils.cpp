/*
 * Plane geometry without state: tile lookup, distances, circle and sector tests, rotation and a
 * flight parabola. Most of the point functions build on position_distance. Work is done in double
 * and narrowed to float only in returned points. Directions given to the sector functions run
 * clockwise with y upwards, so their sine is negated, while get_radian returns the usual
 * counterclockwise angle.
 */
#include "utils/gameutils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

int gameutils::x_pos_2_tile(double x) { return int(std::floor(x / TILE_WIDTH_PIXEL)); }

int gameutils::y_pos_2_tile(double y) { return int(std::floor(y / TILE_HEIGHT_PIXEL)); }

double gameutils::position_distance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

eng::Vec2 gameutils::get_point_by_dist(double x1, double y1, double x2, double y2, double distance) {
    const double d = position_distance(x1, y1, x2, y2);
    if (d == 0) return {float(x1), float(y1)};
    // The distance is not limited to the segment: from (0, 0) towards (3, 4), d is 5, and a
    // distance of 10 gives (6, 8).
    return {float(x1 + (x2 - x1) / d * distance), float(y1 + (y2 - y1) / d * distance)};
}

bool gameutils::is_point_in_circle(double px, double py, double cx, double cy, double r) {
    const double dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy < r * r;
}

double gameutils::radian_to_angle(double r) { return r * 180.0 / std::numbers::pi; }

double gameutils::angle_to_radian(double a) { return a * std::numbers::pi / 180.0; }

double gameutils::get_radian(double x1, double y1, double x2, double y2) {
    return std::atan2(y2 - y1, x2 - x1);
}

bool gameutils::is_point_infan(double px, double py, double cx, double cy, double r, double direction,
                               double spread) {
    if (!is_point_in_circle(px, py, cx, cy, r)) return false;
    const double d = position_distance(px, py, cx, cy);
    // Also keeps d = 0 out of the divisions below. The circle test has already run, so with r = 3
    // a point 4 away is refused.
    if (d < 5) return true;
    const double ux = (px - cx) / d, uy = (py - cy) / d;
    // The left side is the cosine of the angle between the point's direction and the axis; a
    // larger cosine means a smaller angle. With a spread of 90 degrees the limit is about 0.707,
    // so a point 30 degrees off the axis (0.866) is in and one exactly on the edge is not.
    return ux * std::cos(direction) - uy * std::sin(direction) > std::cos(spread / 2);
}

eng::Vec2 gameutils::get_fan_center_pos(double cx, double cy, double r, double direction) {
    return {float(cx + r * std::cos(direction)), float(cy - r * std::sin(direction))};
}

eng::Vec2 gameutils::get_angle_pos(double x1, double y1, double x2, double y2, double degrees) {
    const double d = position_distance(x1, y1, x2, y2);
    // Subtracting turns clockwise: (1, 0) about (0, 0) by 90 degrees ends at (0, -1).
    const double a = get_radian(x1, y1, x2, y2) - angle_to_radian(degrees);
    return {float(x1 + d * std::cos(a)), float(y1 + d * std::sin(a))};
}

std::optional<gameutils::FlyCurve> gameutils::calc_hit_fly_abc(eng::Vec2 p1, eng::Vec2 p2, double height) {
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    if (x1 == x2) return std::nullopt;
    const double xm = (x1 + x2) / 2, ym = std::min(y1, y2) + height;
    // Solved through the differences of the three x, which differ pairwise
    // whenever x1 != x2 (no division by x1^2 - xm^2, which vanishes at x2 = -3 x1).
    const double d1 = (x1 - xm) * (x1 - x2), dm = (xm - x1) * (xm - x2), d2 = (x2 - x1) * (x2 - xm);
    FlyCurve f;
    // One Lagrange term for each of the three points. For (0, 0), (10, 0) and height 5, the middle
    // point is (5, 5) and dm is -25, so a = -0.2, b = 2 and c = 0, which gives 5 again at x = 5.
    f.a = y1 / d1 + ym / dm + y2 / d2;
    f.b = -(y1 * (xm + x2) / d1 + ym * (x1 + x2) / dm + y2 * (x1 + xm) / d2);
    f.c = y1 - f.a * x1 * x1 - f.b * x1;
    return f;
}

double gameutils::get_hit_flyY(const FlyCurve& curve, double x) { return curve.a * x * x + curve.b * x + curve.c; }
