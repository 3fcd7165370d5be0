#include "app/ui/ReachTo.h"

#include "app/ui/ResponsiveLayout.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"

void ReachTo::Fields(engine::FieldVisitor& v) {
    v.Field("_target", _target);
    v.Field("_edge", _edge);
    v.Field("_gap", _gap);
}

void ReachTo::Update() {
    engine::RectTransform* own = Own();
    if (!own || !_target) return;
    const float edge = InOwnParent(*_target).low.x - _gap;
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
