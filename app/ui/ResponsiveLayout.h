#pragma once
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

// What the responsive components share: the main camera's aspect, the two tolerances under
// which a value counts as unchanged, and the one way they change a rectangle, which writes
// only a value that really differs (so that a steady screen costs no layout work) and never a
// value that is not finite (a zero size or scale to divide by skips the frame instead).
//
// The components apply their rule every frame and also as soon as they are enabled, so that a
// rectangle that appears (a panel shown) is drawn in its place from its first frame.
class ResponsiveLayout {
public:
    // Two vectors are the same below this squared distance (a distance of 1e-5).
    static constexpr float SAME_VECTOR_SQUARED_DISTANCE = 9.9999994e-11f;

    static bool SameVector(engine::Vec2 a, engine::Vec2 b);
    static bool SameVector(engine::Vec3 a, engine::Vec3 b);
    // |a - b| < max(1e-6 * max(|a|, |b|), 8 * the smallest positive float).
    static bool NearlyEqual(float a, float b);
    // Two turns are the same when their unit quaternions agree to single precision (either sign).
    static bool SameTurn(engine::Quat a, engine::Quat b) { return std::abs(engine::Quat::Dot(a, b)) > 1 - 1e-6f; }
    static bool Finite(engine::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
    static bool Finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    // Width / height of the camera's screen, read now; none without a camera.
    static std::optional<float> Aspect(const engine::Ref<engine::Camera>& camera);

    // Each writes and counts the value unless it is the same vector as the current one or
    // not finite; true when it wrote.
    static bool SetLocalXY(engine::RectTransform& rect, engine::Vec2 xy);  // the depth kept
    static bool SetAnchoredPosition(engine::RectTransform& rect, engine::Vec2 position);
    static bool SetSizeDelta(engine::RectTransform& rect, engine::Vec2 size);
    static bool SetLocalScale(engine::RectTransform& rect, engine::Vec3 scale);
    // For the rules that decide by a number's tolerance themselves: writes any finite scale.
    static bool WriteLocalScale(engine::RectTransform& rect, engine::Vec3 scale);

    // The writes made so far by every responsive component (benchmarks and tests).
    static uint64_t Writes() { return writes; }

private:
    static inline uint64_t writes = 0;
};
