#pragma once
#include "engine/core/Vector.h"

namespace engine {

// Unit quaternion for rotations. Euler angles are in degrees and applied in the order
// Z, then X, then Y (a rotation about Z first), the convention of the usual scene editors.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }

    Vec3 EulerAngles() const;  // degrees, each in [0, 360)
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;

    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const;  // rotates v
    constexpr bool operator==(const Quat&) const = default;

    static float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(const Quat& a, const Quat& b);  // degrees between two rotations
};

}  // namespace engine
