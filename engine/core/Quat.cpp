#include "engine/core/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): rotation matrix of q = Ry * Rx * Rz.
    float m12 = 2 * (y * z - w * x);  // row 1, column 2
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ax = std::asin(sx);
    float ay, az;
    if (std::abs(sx) < 0.99999f) {
        float m02 = 2 * (x * z + w * y);
        float m22 = 1 - 2 * (x * x + y * y);
        float m10 = 2 * (x * y + w * z);
        float m11 = 1 - 2 * (x * x + z * z);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold the whole turn into Y.
        float m20 = 2 * (x * z - w * y);
        float m00 = 1 - 2 * (y * y + z * z);
        ay = std::atan2(-m20, m00);
        az = 0;
    }
    return {WrapDegrees(ax * kRadToDeg), WrapDegrees(ay * kRadToDeg), WrapDegrees(az * kRadToDeg)};
}

Quat Quat::Normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len <= 0) return Identity();
    return {x / len, y / len, z / len, w / len};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

float Quat::Angle(const Quat& a, const Quat& b) {
    float d = std::min(std::abs(Dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

}  // namespace engine
