#pragma once
// A 3D affine transform (3x3 linear part and a translation). Node transforms
// are kept in this form so that nodes rotated in 3D and the orthographic
// cameras compose with plain 2D nodes; a plane stays an affine quad.
#include "engine/Geometry.h"

namespace eng {

struct Affine3 {
    // Row-major 3x3 linear part m[row][col] and translation t.
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    float t[3] = {0, 0, 0};

    static Affine3 identity() { return {}; }
    static Affine3 translation(float x, float y, float z = 0) {
        Affine3 a;
        a.t[0] = x; a.t[1] = y; a.t[2] = z;
        return a;
    }
    static Affine3 scale(float sx, float sy, float sz = 1) {
        Affine3 a;
        a.m[0][0] = sx; a.m[1][1] = sy; a.m[2][2] = sz;
        return a;
    }
    // Rotations in degrees, counter-clockwise about the axis (right-handed).
    static Affine3 rotationX(float deg);
    static Affine3 rotationY(float deg);
    static Affine3 rotationZ(float deg);

    Vec3 apply(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t[0],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t[1],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t[2]};
    }
    Vec2 apply(Vec2 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + t[0], m[1][0] * p.x + m[1][1] * p.y + t[1]};
    }
    Vec3 applyVector(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    // this * o: apply o first, then this.
    Affine3 operator*(const Affine3& o) const;
    Affine3 inverse() const;
    bool isPlanar() const { return m[0][2] == 0 && m[1][2] == 0 && m[2][0] == 0 && m[2][1] == 0; }
};

} // namespace eng
