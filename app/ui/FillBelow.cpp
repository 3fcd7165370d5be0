#include "app/ui/FillBelow.h"

#include "app/ui/ResponsiveLayout.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

void FillBelow::Fields(engine::FieldVisitor& v) {
    v.Field("_target", _target);
    v.Field("_margin", _margin);
    v.Field("_raisedBy", _raisedBy);
    v.Field("_raisedBottom", _raisedBottom);
    v.Field("_rectTransform", _rectTransform, {.runtime = true});
    v.Field("_bottom", _bottom, {.runtime = true});
}

void FillBelow::Awake() {
    _rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    if (!_rectTransform) return;
    const engine::RectTransform& rect = *_rectTransform;
    _bottom = rect.AnchoredPosition().y - rect.Pivot().y * rect.SizeDelta().y;
}

void FillBelow::Update() {
    if (!_rectTransform || !_target) return;
    engine::RectTransform& rect = *_rectTransform;
    const engine::RectTransform& target = *_target;
    // Offsets from the parent's edges: the top one against the parent's top, as the target's
    // anchored position is when it hangs from the same top edge.
    const float top = target.AnchoredPosition().y - target.SizeDelta().y * target.LocalScale().y + _margin;
    const float bottom = _raisedBy && _raisedBy->ActiveInHierarchy() ? _raisedBottom : _bottom;
    const float height = top - bottom;
    ResponsiveLayout::SetSizeDelta(rect, {rect.SizeDelta().x, height});
    ResponsiveLayout::SetAnchoredPosition(rect, {rect.AnchoredPosition().x, bottom + rect.Pivot().y * height});
}
