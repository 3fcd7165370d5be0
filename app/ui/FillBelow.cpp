#include "app/ui/FillBelow.h"

#include <algorithm>

#include "app/ui/ResponsiveLayout.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

void FillBelow::Fields(engine::FieldVisitor& v) {
    v.Field("_target", _target);
    v.Field("_margin", _margin);
    v.Field("_clearOf", _clearOf);
    v.Field("_clearance", _clearance);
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
    const float bottom = Bottom();
    const float height = top - bottom;
    ResponsiveLayout::SetSizeDelta(rect, {rect.SizeDelta().x, height});
    ResponsiveLayout::SetAnchoredPosition(rect, {rect.AnchoredPosition().x, bottom + rect.Pivot().y * height});
}

namespace {

// A rectangle's horizontal span and top edge in the space of another transform.
struct Span {
    float left, right, top;
};

Span SpanIn(const engine::Transform& space, const engine::RectTransform& rect) {
    engine::Vec3 corners[4];
    rect.GetWorldCorners(corners);
    engine::Vec3 first = space.InverseTransformPoint(corners[0]);
    Span span{first.x, first.x, first.y};
    for (const engine::Vec3& corner : corners) {
        engine::Vec3 p = space.InverseTransformPoint(corner);
        span.left = std::min(span.left, p.x), span.right = std::max(span.right, p.x),
        span.top = std::max(span.top, p.y);
    }
    return span;
}

}  // namespace

float FillBelow::Bottom() const {
    const auto* parent = dynamic_cast<const engine::RectTransform*>(_rectTransform->Parent());
    if (!parent) return _bottom;
    const Span own = SpanIn(*parent, *_rectTransform);
    float bottom = _bottom;
    for (const auto& ref : _clearOf) {
        const engine::RectTransform* other = ref.Get();
        if (!other || !other->GetGameObject()->ActiveInHierarchy()) continue;
        const Span span = SpanIn(*parent, *other);
        if (span.left < own.right && span.right > own.left)
            bottom = std::max(bottom, span.top + _clearance - parent->GetRect().y);
    }
    return bottom;
}
