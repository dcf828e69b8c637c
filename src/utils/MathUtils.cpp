/*
 * Stateless helpers for hit tests, angles, number conversion and polygon overlap. The conversions
 * to int clamp before they cast, because casting an out-of-range floating value is undefined.
 * isLineInRect() projects both polygons onto edge normals through vec2Dot_max_min() and looks for
 * a gap.
 */
#include "utils/MathUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

bool MathUtils::rcp(double rx, double ry, double w, double h, double px, double py) {
    return rx <= px && px <= rx + w && ry <= py && py <= ry + h;
}

double MathUtils::ccl_angle(double x, double y) {
    double a = std::atan2(y, x) * radDeg;
    // atan2 yields negative angles below the x axis: (0, -1) comes out near -90 and becomes about
    // 270.
    if (a < 0) a += 360;
    return a;
}

std::string MathUtils::point(double value, int n) {
    if (n < 0) n = 0;
    // snprintf cuts the text at 399 characters; the largest double has 309 digits before the
    // point, so at least 88 decimals fit.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", n, value);
    return buf;
}

// Halves go up, unlike std::round: 2.5 gives 3, but -2.5 gives -2.
double MathUtils::round(double x) { return std::floor(x + 0.5); }

int MathUtils::clampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

int MathUtils::truncClamped(double v) {
    // NaN would pass through the clamp unchanged, so it is caught first; infinities end at the
    // limits of int.
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

int MathUtils::addClamped(int a, int64_t b) {
    // b is held within twice the span of int first, so that the 64-bit sum
    // cannot overflow yet still lands past the same end of int as a + b.
    constexpr int64_t kFar = int64_t(1) << 33;
    return clampToInt(int64_t(a) + std::clamp<int64_t>(b, -kFar, kFar));
}

eng::Vec2 MathUtils::rotateRad(double x, double y, double a) {
    const double c = std::cos(a), s = std::sin(a);
    return {float(x * c - y * s), float(x * s + y * c)};
}

eng::Vec2 MathUtils::rotate(double x, double y, double degrees) { return rotateRad(x, y, degrees * degRad); }

double MathUtils::dst(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

bool MathUtils::iip(const std::vector<eng::Vec2>& polygon, double x, double y) {
    bool inside = false;
    if (polygon.empty()) return false;
    size_t j = polygon.size() - 1;
    // A corner exactly at height y counts for the edge below it and not for the one above, so
    // passing through it is one crossing.
    for (size_t i = 0; i < polygon.size(); j = i++) {
        const double xi = polygon[i].x, yi = polygon[i].y;
        const double xj = polygon[j].x, yj = polygon[j].y;
        // The edge straddles y (half-open), has an end at or left of x and
        // crosses the line y strictly left of x.
        if (((yi < y && yj >= y) || (yj < y && yi >= y)) && (xi <= x || xj <= x)) {
            // Horizontal edges fail the straddle test, so the divisor is never zero. In the square
            // (0, 0), (4, 0), (4, 4), (0, 4), the point (2, 1) has only the edge x = 0 to its
            // left: one toggle, inside.
            if (xi + (y - yi) / (yj - yi) * (xj - xi) < x) inside = !inside;
        }
    }
    return inside;
}

bool MathUtils::iic(eng::Vec2 centre, double r, double x, double y) {
    return dst(centre.x, centre.y, x, y) < r;
}

eng::Vec2 MathUtils::pAdd(eng::Vec2 a, eng::Vec2 b) { return a + b; }

std::pair<double, double> MathUtils::vec2Dot_max_min(const std::vector<eng::Vec2>& polygon, double ax,
                                                     double ay) {
    if (polygon.empty()) return {0, 0};
    // Starts from a real point, not 0, since every projection may be negative.
    double hi = polygon[0].x * ax + polygon[0].y * ay, lo = hi;
    for (const auto& p : polygon) {
        const double d = p.x * ax + p.y * ay;
        hi = std::max(hi, d);
        lo = std::min(lo, d);
    }
    return {hi, lo};
}

namespace {

// False when some edge normal of `edges` separates the two polygons.
bool overlapOnEdgesOf(const std::vector<eng::Vec2>& edges, const std::vector<eng::Vec2>& a,
                      const std::vector<eng::Vec2>& b) {
    for (size_t i = 0; i < edges.size(); ++i) {
        const eng::Vec2 p = edges[i], q = edges[(i + 1) % edges.size()];
        // The normal needs no unit length because both projections scale alike. Edge (0, 0) to (4,
        // 0) gives (0, 4): heights 0..2 and 3..5 become 0..8 and 12..20, a gap.
        const double nx = -(q.y - p.y), ny = q.x - p.x;
        auto [maxA, minA] = MathUtils::vec2Dot_max_min(a, nx, ny);
        auto [maxB, minB] = MathUtils::vec2Dot_max_min(b, nx, ny);
        if (maxB < minA || maxA < minB) return false;
    }
    return true;
}

} // namespace

bool MathUtils::isLineInRect(const std::vector<eng::Vec2>& polyA, const std::vector<eng::Vec2>& polyB) {
    // An empty list would project to 0 and pass for a point at the origin.
    if (polyA.empty() || polyB.empty()) return false;
    return overlapOnEdgesOf(polyA, polyA, polyB) && overlapOnEdgesOf(polyB, polyA, polyB);
}
