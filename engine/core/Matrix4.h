#pragma once
#include "engine/core/Quat.h"
#include "engine/core/Vector.h"

namespace engine {

// Column-major 4x4 matrix for affine transforms: m[column][row].
struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 Identity() { return {}; }
    static Matrix4 TRS(Vec3 translation, Quat rotation, Vec3 scale);
    Matrix4 operator*(const Matrix4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    // General inverse; the identity for a singular matrix.
    Matrix4 Inverse() const;
    Vec3 Translation() const { return {m[3][0], m[3][1], m[3][2]}; }
    bool operator==(const Matrix4&) const = default;
};

}  // namespace engine
