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
    v.Field("dragThreshold", dragThreshold);
    v.Field("wheelStep", wheelStep);
    v.Field("wheelArea", wheelArea);
    v.Field("hint", hint);
    v.Field("isDragging", isDragging, {.runtime = true});
}

RectTransform* ScrollStrip::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(GetTransform());
}

Vec2 ScrollStrip::Axis() const {
    const RectTransform* view = Viewport();
    if (!view) return {1, 0};
    Vec3 c[4];
    view->GetWorldCorners(c);
    // Lower left to lower right; a viewport of no width has no direction of its own.
    Vec2 along = (c[3] - c[0]).XY();
    float length = along.Length();
    return length > 0 ? along * (1 / length) : Vec2{1, 0};
}

Vec2 ScrollStrip::WorldPoint(Vec2 screen) const {
    if (const Canvas* canvas = GetGameObject()->GetComponentInParent<Canvas>())
        return canvas->ScreenToWorldPoint(screen).XY();
    return screen;
}

float ScrollStrip::Along(Vec2 screen) const { return Vec2::Dot(WorldPoint(screen), Axis()); }

float ScrollStrip::PixelsAlong(Vec2 from, Vec2 to) const {
    // The canvas maps pixels to world units by one factor in every direction.
    float unitsPerPixel = (WorldPoint(from + Vec2{1, 0}) - WorldPoint(from)).Length();
    if (unitsPerPixel <= 0) return 0;
    return Vec2::Dot(WorldPoint(to) - WorldPoint(from), Axis()) / unitsPerPixel;
}

void ScrollStrip::OnPointerDown(const PointerEventData& event) {
    isPressed = true;
    isDragging = dragThreshold <= 0;
    pointerId = event.pointerId;
    pressScreen = event.position;
    lastAlong = Along(event.position);
}

void ScrollStrip::OnPointerUp(const PointerEventData& event) {
    if (event.pointerId == pointerId) isDragging = isPressed = false;
}

void ScrollStrip::Update() {
    Wheel();
    if (!isPressed) return;
    Vec2 screen = Input::MousePosition();
    if (pointerId != PointerEventData::MOUSE) {
        const auto& touches = Input::Touches();
        auto touch =
            std::find_if(touches.begin(), touches.end(), [this](const Touch& t) { return t.fingerId == pointerId; });
        if (touch == touches.end()) return;
        screen = touch->position;
    }
    if (!isDragging && std::abs(PixelsAlong(pressScreen, screen)) <= dragThreshold) return;
    // Past the threshold the content catches up with the pointer, and follows it from then on.
    isDragging = true;
    float along = Along(screen);
    ScrollBy(along - lastAlong);
    lastAlong = along;
}

void ScrollStrip::LateUpdate() {
    Clamp();
    if (hint) hint->SetActive(CanScroll());
}

void ScrollStrip::Wheel() {
    Vec2 notches = Input::MouseScrollDelta();
    if (wheelStep <= 0 || (notches.x == 0 && notches.y == 0)) return;
    RectTransform* area = wheelArea ? wheelArea.Get() : Viewport();
    if (!area || !IsOver(*area, Input::MousePosition())) return;
    // Turning the wheel down, or swiping right, brings the row's later part into view.
    ScrollBy((notches.y - notches.x) * wheelStep);
}

bool ScrollStrip::IsOver(const RectTransform& rect, Vec2 screen) const {
    const Canvas* canvas = GetGameObject()->GetComponentInParent<Canvas>();
    Vec3 point = canvas ? canvas->ScreenToWorldPoint(screen) : Vec3{screen.x, screen.y, 0};
    Vec3 c[4];
    rect.GetWorldCorners(c);
    float left = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), top = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return point.x >= left && point.x <= right && point.y >= bottom && point.y <= top;
}

bool ScrollStrip::CanScroll() const {
    RectTransform* view = Viewport();
    Span c;
    if (!view || !ContentSpan(c)) return false;
    Span v = WorldSpan(*view);
    return c.max - c.min > v.max - v.min + 1e-3f;
}

void ScrollStrip::ScrollBy(float distance) {
    MoveContent(distance);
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

ScrollStrip::Span ScrollStrip::WorldSpan(const RectTransform& rect) const {
    Vec3 corners[4];
    rect.GetWorldCorners(corners);
    const Vec2 axis = Axis();
    float first = Vec2::Dot(corners[0].XY(), axis);
    Span span{first, first};
    for (const Vec3& c : corners) {
        float along = Vec2::Dot(c.XY(), axis);
        span.min = std::min(span.min, along);
        span.max = std::max(span.max, along);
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

void ScrollStrip::MoveContent(float distance) {
    RectTransform* row = content.Get();
    if (!row || distance == 0) return;
    // The anchored position lives in the parent's space, which may be scaled and turned.
    const Vec2 world = Axis() * distance;
    float dx = distance;
    if (const Transform* parent = row->Parent())
        dx = parent->InverseTransformPoint({world.x, world.y, 0}).x - parent->InverseTransformPoint({0, 0, 0}).x;
    Vec2 p = row->AnchoredPosition();
    row->SetAnchoredPosition({p.x + dx, p.y});
}

}  // namespace engine
