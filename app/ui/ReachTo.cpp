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
    // The side edges as offsets from the anchors, which the parent's width does not change: the
    // kept one is not touched, so that a screen turned and turned back ends where it began.
    const float pivot = own->Pivot().x, size = own->SizeDelta().x, anchored = own->AnchoredPosition().x;
    float offsetMin = anchored - pivot * size, offsetMax = anchored + (1 - pivot) * size;
    const float width = own->RectWidth(), anchorsWidth = width - size;
    const float anchorMin = own->LocalPosition().x - pivot * width - offsetMin;  // the left anchor line
    if (_edge == Edge::Right)
        offsetMax = edge - (anchorMin + anchorsWidth);
    else
        offsetMin = edge - anchorMin;
    if (anchorsWidth + offsetMax - offsetMin < 0) return;
    const float newSize = offsetMax - offsetMin;
    ResponsiveLayout::SetSizeDelta(*own, {newSize, own->SizeDelta().y});
    ResponsiveLayout::SetAnchoredPosition(*own, {offsetMin + pivot * newSize, own->AnchoredPosition().y});
}
