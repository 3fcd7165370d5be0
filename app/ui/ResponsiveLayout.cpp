#include "app/ui/ResponsiveLayout.h"

#include <algorithm>
#include <limits>

#include "app/common/Extensions.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"

bool ResponsiveLayout::SameVector(engine::Vec2 a, engine::Vec2 b) {
    engine::Vec2 d = a - b;
    return engine::Vec2::Dot(d, d) < SAME_VECTOR_SQUARED_DISTANCE;
}

bool ResponsiveLayout::SameVector(engine::Vec3 a, engine::Vec3 b) {
    engine::Vec3 d = a - b;
    return engine::Vec3::Dot(d, d) < SAME_VECTOR_SQUARED_DISTANCE;
}

bool ResponsiveLayout::NearlyEqual(float a, float b) {
    const float smallest = std::numeric_limits<float>::denorm_min();
    return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * smallest);
}

std::optional<float> ResponsiveLayout::Aspect(const engine::Ref<engine::Camera>& camera) {
    if (!camera) return std::nullopt;
    return camera->Aspect();
}

bool ResponsiveLayout::SetLocalXY(engine::RectTransform& rect, engine::Vec2 xy) {
    engine::Vec3 current = rect.LocalPosition();
    if (!Finite(xy) || SameVector(current.XY(), xy)) return false;
    rect.SetLocalPosition(Extensions::SetXY(current, xy));
    ++writes;
    return true;
}

bool ResponsiveLayout::SetAnchoredPosition(engine::RectTransform& rect, engine::Vec2 position) {
    if (!Finite(position) || SameVector(rect.AnchoredPosition(), position)) return false;
    rect.SetAnchoredPosition(position);
    ++writes;
    return true;
}

bool ResponsiveLayout::SetSizeDelta(engine::RectTransform& rect, engine::Vec2 size) {
    if (!Finite(size) || SameVector(rect.SizeDelta(), size)) return false;
    rect.SetSizeDelta(size);
    ++writes;
    return true;
}

bool ResponsiveLayout::SetLocalScale(engine::RectTransform& rect, engine::Vec3 scale) {
    if (SameVector(rect.LocalScale(), scale)) return false;
    return WriteLocalScale(rect, scale);
}

bool ResponsiveLayout::WriteLocalScale(engine::RectTransform& rect, engine::Vec3 scale) {
    if (!Finite(scale)) return false;
    rect.SetLocalScale(scale);
    ++writes;
    return true;
}
