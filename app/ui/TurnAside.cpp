#include "app/ui/TurnAside.h"

#include "app/ui/ResponsiveLayout.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

void TurnAside::Fields(engine::FieldVisitor& v) {
    v.Field("_aspectThreshold", _aspectThreshold);
    v.Field("_anchorAfter", _anchorAfter);
    v.Field("_pivotAfter", _pivotAfter);
    v.Field("_positionAfter", _positionAfter);
    v.Field("_turnAfter", _turnAfter);
    v.Field("_shownWhileTurned", _shownWhileTurned);
    v.Field("_shownWhileUpright", _shownWhileUpright);
    VisitFound(v);
}

void TurnAside::Capture(engine::RectTransform& rect) {
    upright = {rect.AnchorMin(),        rect.AnchorMax(), rect.Pivot(),
               rect.AnchoredPosition(), rect.SizeDelta(), rect.LocalRotation()};
}

void TurnAside::Apply(engine::RectTransform& rect, float aspect) {
    const bool turned = aspect >= _aspectThreshold;
    // What sizes the turned rectangle stops before the upright size comes back, and starts
    // once the turned placement is there.
    if (!turned) Show(_shownWhileTurned, false);
    if (turned) {
        Place(rect,
              {_anchorAfter,
               _anchorAfter,
               _pivotAfter,
               _positionAfter,
               {},
               engine::Quat::Euler(0, 0, _turnAfter).Normalized()},
              false);
    } else {
        Place(rect, upright, true);
    }
    Show(_shownWhileUpright, !turned);
    if (turned) Show(_shownWhileTurned, true);
}

void TurnAside::Place(engine::RectTransform& rect, const Placement& placement, bool withSize) {
    if (rect.AnchorMin() != placement.anchorMin) rect.SetAnchorMin(placement.anchorMin);
    if (rect.AnchorMax() != placement.anchorMax) rect.SetAnchorMax(placement.anchorMax);
    if (rect.Pivot() != placement.pivot) rect.SetPivot(placement.pivot);
    if (!ResponsiveLayout::SameTurn(rect.LocalRotation(), placement.turn)) rect.SetLocalRotation(placement.turn);
    ResponsiveLayout::SetAnchoredPosition(rect, placement.position);
    if (withSize) ResponsiveLayout::SetSizeDelta(rect, placement.size);
}
