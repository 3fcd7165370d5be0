#include "app/ui/ReachTo.h"

#include <algorithm>

#include "app/ui/ResponsiveLayout.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

void ReachTo::Fields(engine::FieldVisitor& v) {
    v.Field("_target", _target);
    v.Field("_edge", _edge);
    v.Field("_gap", _gap);
}

void ReachTo::Update() {
    auto* own = dynamic_cast<engine::RectTransform*>(GetTransform());
    if (!own || !_target) return;
    // The target's left edge in the own parent's space, where the own rectangle is laid out.
    engine::Vec3 corners[4];
    _target->GetWorldCorners(corners);
    const engine::Transform* parent = own->Parent();
    const engine::Matrix4 toParent = parent ? parent->WorldToLocal() : engine::Matrix4::Identity();
    float targetLeft = 1e30f;
    for (const engine::Vec3& world : corners) targetLeft = std::min(targetLeft, toParent.MultiplyPoint(world).x);
    const float edge = targetLeft - _gap;
    const float width = own->RectWidth();
    float left = own->LocalPosition().x - own->Pivot().x * width;
    float right = left + width;
    (_edge == Edge::Right ? right : left) = edge;
    if (right < left) return;
    // The local position is the anchors' reference plus the anchored position.
    const float reference = own->LocalPosition().x - own->AnchoredPosition().x;
    const float anchorsWidth = width - own->SizeDelta().x;  // the part the anchors span
    const float newWidth = right - left;
    ResponsiveLayout::SetSizeDelta(*own, {newWidth - anchorsWidth, own->SizeDelta().y});
    ResponsiveLayout::SetAnchoredPosition(*own,
                                          {left + own->Pivot().x * newWidth - reference, own->AnchoredPosition().y});
}
