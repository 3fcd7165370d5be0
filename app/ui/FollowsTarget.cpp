#include "app/ui/FollowsTarget.h"

#include <algorithm>

#include "engine/scene/RectTransform.h"

engine::RectTransform* FollowsTarget::Own() const { return dynamic_cast<engine::RectTransform*>(GetTransform()); }

FollowsTarget::Box FollowsTarget::InOwnParent(const engine::RectTransform& rect) const {
    const engine::Transform* parent = GetTransform()->Parent();
    const engine::Matrix4 toParent = parent ? parent->WorldToLocal() : engine::Matrix4::Identity();
    engine::Vec3 corners[4];
    rect.GetWorldCorners(corners);
    Box box{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const engine::Vec3& world : corners) {
        const engine::Vec3 p = toParent.MultiplyPoint(world);
        box.low = {std::min(box.low.x, p.x), std::min(box.low.y, p.y)};
        box.high = {std::max(box.high.x, p.x), std::max(box.high.y, p.y)};
    }
    return box;
}
