#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

// Scrolls a row sideways by dragging: a pointer pressed on this object (a raycast target on
// it or below it) and moved moves `content` horizontally by the distance the pointer moved,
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
// The strip works on screen-aligned (unrotated) rectangles.
class ScrollStrip : public Component, public IPointerDownHandler, public IPointerUpHandler {
    SORVANE_COMPONENT(ScrollStrip)
public:
    void Fields(FieldVisitor& v) override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override { isDragging = isPressed = false; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

    // Moves the content by `dx` world units (canvas units under a root canvas), within the
    // limits.
    void ScrollBy(float dx);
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
    // Where a pointer is on the canvas plane, in world units.
    float WorldX(Vec2 screen) const;
    static Span WorldSpan(const RectTransform& rect);
    // The world span of the content's active children; false when it has none.
    bool ContentSpan(Span& span) const;
    void Clamp();
    void MoveContent(float worldDx);
    void Wheel();
    bool IsOver(const RectTransform& rect, Vec2 screen) const;

    bool isPressed = false;
    bool isDragging = false;
    float pressScreenX = 0;
    int pointerId = PointerEventData::MOUSE;
    float lastWorldX = 0;
};

}  // namespace engine
