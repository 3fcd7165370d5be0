#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

// Scrolls a row along itself by dragging: a pointer pressed on this object (a raycast target
// on it or below it) and moved moves `content` along the row by the distance the pointer moved,
// so that a row wider than the `viewport` (a piano keyboard) can be brought into view part
// by part. The strip is meant to be a band of its own beside the row, so that pressing the
// row's items (keys that sound on pointer down) never starts a drag.
//
// With a drag threshold the content moves only once the pointer has moved that many pixels
// sideways, so that the strip can lie under the row itself: a press that stays put is the
// row's (a key sounds), a slide scrolls. With a wheel step, the mouse wheel over the wheel
// area (the viewport unless set) scrolls the content by that many world units per notch.
//
// The content is kept within its limits every frame: its extent, the span of its active
// children, covers the viewport; a row narrower than the viewport is centred in it instead,
// and the hint (an object that says the row scrolls) shows only while the row is wider.
// The row runs along the viewport's own x axis, so a viewport turned in the scene (a panel
// standing on its side) scrolls along its turned row: only the part of a move along that axis
// counts, for drags, the threshold, the limits and the wheel alike.
class ScrollStrip : public Component, public IPointerDownHandler, public IPointerUpHandler {
    SORVANE_COMPONENT(ScrollStrip)
public:
    void Fields(FieldVisitor& v) override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override { isDragging = isPressed = false; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

    // Moves the content by `distance` world units (canvas units under a root canvas) along the
    // row, within the limits.
    void ScrollBy(float distance);
    // Moves the content so that the centre of `target` (a rectangle inside the content) is
    // as near the viewport's centre as the limits allow.
    void CenterOn(const RectTransform& target);
    // Whether `target` lies whole inside the viewport.
    bool Shows(const RectTransform& target) const;
    bool IsDragging() const { return isDragging; }
    // Whether the content is wider than the viewport.
    bool CanScroll() const;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the visible part; this object's own rectangle when unset
    float dragThreshold = 0;      // screen pixels
    float wheelStep = 0;          // world units per notch; 0: the wheel is not read
    Ref<RectTransform> wheelArea;
    Ref<GameObject> hint;

private:
    struct Span {
        float min = 0, max = 0;
    };
    RectTransform* Viewport() const;
    // The row's direction in the world: the viewport's x axis (the world's x without one).
    Vec2 Axis() const;
    // Where a pointer is on the canvas plane, in world units.
    Vec2 WorldPoint(Vec2 screen) const;
    // Where a pointer is along the row, in world units.
    float Along(Vec2 screen) const;
    // The screen pixels a pointer moved along the row from `from` to `to`.
    float PixelsAlong(Vec2 from, Vec2 to) const;
    Span WorldSpan(const RectTransform& rect) const;
    // The world span of the content's active children; false when it has none.
    bool ContentSpan(Span& span) const;
    void Clamp();
    void MoveContent(float distance);
    void Wheel();
    bool IsOver(const RectTransform& rect, Vec2 screen) const;

    bool isPressed = false;
    bool isDragging = false;
    Vec2 pressScreen;
    int pointerId = PointerEventData::MOUSE;
    float lastAlong = 0;
};

}  // namespace engine
