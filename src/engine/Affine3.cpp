/*
 * Builds rotations about the axes, and composes and inverts affine transforms. Each rotation
 * starts from the identity and fills only the four cells of the plane it turns. Product and
 * inverse both rest on the rule that a point p maps to m * p + t.
 */
#include "engine/Affine3.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

Affine3 Affine3::rotationX(float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    Affine3 a;
    a.m[1][1] = c; a.m[1][2] = -s;
    a.m[2][1] = s; a.m[2][2] = c;
    return a;
}

Affine3 Affine3::rotationY(float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    Affine3 a;
    // The minus sign sits in the lower row here, unlike for X and Z: 90 degrees takes +z to +x and
    // +x to -z.
    a.m[0][0] = c; a.m[0][2] = s;
    a.m[2][0] = -s; a.m[2][2] = c;
    return a;
}

Affine3 Affine3::rotationZ(float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    Affine3 a;
    a.m[0][0] = c; a.m[0][1] = -s;
    a.m[1][0] = s; a.m[1][1] = c;
    return a;
}

Affine3 Affine3::operator*(const Affine3& o) const {
    Affine3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        // The translation of o passes through this linear part before t is added: scale 2 times
        // translation 3 moves the origin to 6, the other order to 3.
        r.t[i] = m[i][0] * o.t[0] + m[i][1] * o.t[1] + m[i][2] * o.t[2] + t[i];
    }
    return r;
}

Affine3 Affine3::inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    // Cofactors of the first row, used twice: for the determinant and as the first column of the
    // inverse.
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    // A very small uniform scale counts as flat too, from about 0.0001 down, as its cube is 1e-12.
    if (std::fabs(det) < 1e-12f) {
        // A flattened node (scale 0) has no inverse; map everything to its origin.
        Affine3 z;
        for (auto& row : z.m) row[0] = row[1] = row[2] = 0;
        return z;
    }
    float inv = 1.0f / det;
    Affine3 r;
    r.m[0][0] = A * inv;
    r.m[0][1] = -(b * i - c * h) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = -(a * f - c * d) * inv;
    r.m[2][0] = C * inv;
    r.m[2][1] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    // Solving q = m * p + t for p gives a translation of minus the inverse times t, so r.m must be
    // complete first. Scale 2 with translation 6 yields -3.
    for (int k = 0; k < 3; ++k)
        r.t[k] = -(r.m[k][0] * t[0] + r.m[k][1] * t[1] + r.m[k][2] * t[2]);
    return r;
}

} // namespace eng
