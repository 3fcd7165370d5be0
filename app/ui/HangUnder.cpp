#include "app/ui/HangUnder.h"

#include <algorithm>

#include "app/ui/ResponsiveLayout.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

void HangUnder::Fields(engine::FieldVisitor& v) {
    v.Field("_target", _target);
    v.Field("_while", _while);
    v.Field("_gap", _gap);
}

void HangUnder::Update() {
    auto* own = dynamic_cast<engine::RectTransform*>(GetTransform());
    if (!own || !_target || !_while || !_while->ActiveInHierarchy()) return;
    // Both rectangles' corners in the own parent's space, where the own local position lives.
    const engine::Transform* parent = own->Parent();
    const engine::Matrix4 toParent = parent ? parent->WorldToLocal() : engine::Matrix4::Identity();
    auto inParent = [&](const engine::RectTransform& rect, engine::Vec2& low, engine::Vec2& high) {
        engine::Vec3 corners[4];
        rect.GetWorldCorners(corners);
        low = {1e30f, 1e30f};
        high = {-1e30f, -1e30f};
        for (const engine::Vec3& world : corners) {
            engine::Vec3 p = toParent.MultiplyPoint(world);
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    };
    engine::Vec2 targetLow, targetHigh, ownLow, ownHigh;
    inParent(*_target, targetLow, targetHigh);
    inParent(*own, ownLow, ownHigh);
    // The own pivot keeps its place within the own box.
    const engine::Vec2 pivotInBox = own->LocalPosition().XY() - ownLow;
    const engine::Vec2 boxLow = {(targetLow.x + targetHigh.x) / 2 - (ownHigh.x - ownLow.x) / 2,
                                 targetLow.y - _gap - (ownHigh.y - ownLow.y)};
    ResponsiveLayout::SetLocalXY(*own, boxLow + pivotInBox);
}
