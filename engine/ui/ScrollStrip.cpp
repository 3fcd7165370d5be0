#include "engine/ui/ScrollStrip.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

void ScrollStrip::Fields(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("viewport", viewport);
    v.Field("isDragging", isDragging, {.runtime = true});
}

RectTransform* ScrollStrip::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(GetTransform());
}

float ScrollStrip::WorldX(Vec2 screen) const {
    if (const Canvas* canvas = GetGameObject()->GetComponentInParent<Canvas>())
        return canvas->ScreenToWorldPoint(screen).x;
    return screen.x;
}

void ScrollStrip::OnPointerDown(const PointerEventData& event) {
    isDragging = true;
    pointerId = event.pointerId;
    lastWorldX = WorldX(event.position);
}

void ScrollStrip::OnPointerUp(const PointerEventData& event) {
    if (event.pointerId == pointerId) isDragging = false;
}

void ScrollStrip::Update() {
    if (!isDragging) return;
    Vec2 screen = Input::MousePosition();
    if (pointerId != PointerEventData::MOUSE) {
        const auto& touches = Input::Touches();
        auto touch =
            std::find_if(touches.begin(), touches.end(), [this](const Touch& t) { return t.fingerId == pointerId; });
        if (touch == touches.end()) return;
        screen = touch->position;
    }
    float x = WorldX(screen);
    ScrollBy(x - lastWorldX);
    lastWorldX = x;
}

void ScrollStrip::ScrollBy(float dx) {
    MoveContent(dx);
    Clamp();
}

void ScrollStrip::CenterOn(const RectTransform& target) {
    RectTransform* view = Viewport();
    if (!view) return;
    Span t = WorldSpan(target), v = WorldSpan(*view);
    ScrollBy((v.min + v.max) * 0.5f - (t.min + t.max) * 0.5f);
}

bool ScrollStrip::Shows(const RectTransform& target) const {
    RectTransform* view = Viewport();
    if (!view) return false;
    Span t = WorldSpan(target), v = WorldSpan(*view);
    return t.min >= v.min && t.max <= v.max;
}

ScrollStrip::Span ScrollStrip::WorldSpan(const RectTransform& rect) {
    Vec3 corners[4];
    rect.GetWorldCorners(corners);
    Span span{corners[0].x, corners[0].x};
    for (const Vec3& c : corners) {
        span.min = std::min(span.min, c.x);
        span.max = std::max(span.max, c.x);
    }
    return span;
}

bool ScrollStrip::ContentSpan(Span& span) const {
    const RectTransform* row = content.Get();
    if (!row) return false;
    bool any = false;
    for (size_t i = 0; i < row->ChildCount(); ++i) {
        auto* child = dynamic_cast<const RectTransform*>(row->GetChild(i));
        if (!child || !child->GetGameObject()->ActiveSelf()) continue;
        Span s = WorldSpan(*child);
        span = any ? Span{std::min(span.min, s.min), std::max(span.max, s.max)} : s;
        any = true;
    }
    return any;
}

void ScrollStrip::Clamp() {
    RectTransform* view = Viewport();
    Span c;
    if (!view || !ContentSpan(c)) return;
    Span v = WorldSpan(*view);
    float dx = 0;
    if (c.max - c.min <= v.max - v.min)
        dx = (v.min + v.max) * 0.5f - (c.min + c.max) * 0.5f;
    else if (c.min > v.min)
        dx = v.min - c.min;
    else if (c.max < v.max)
        dx = v.max - c.max;
    // Below a thousandth of a unit the row is where it belongs; rounding is not a move.
    if (std::abs(dx) > 1e-3f) MoveContent(dx);
}

void ScrollStrip::MoveContent(float worldDx) {
    RectTransform* row = content.Get();
    if (!row || worldDx == 0) return;
    // The anchored position lives in the parent's space, which may be scaled.
    float dx = worldDx;
    if (const Transform* parent = row->Parent())
        dx = parent->InverseTransformPoint({worldDx, 0, 0}).x - parent->InverseTransformPoint({0, 0, 0}).x;
    Vec2 p = row->AnchoredPosition();
    row->SetAnchoredPosition({p.x + dx, p.y});
}

}  // namespace engine
