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
// The content is kept within its limits every frame: its extent, the span of its active
// children, covers the viewport; a row narrower than the viewport is centred in it instead.
// The strip works on screen-aligned (unrotated) rectangles.
class ScrollStrip : public Component, public IPointerDownHandler, public IPointerUpHandler {
    SORVANE_COMPONENT(ScrollStrip)
public:
    void Fields(FieldVisitor& v) override;
    void Update() override;
    void LateUpdate() override { Clamp(); }
    void OnDisable() override { isDragging = false; }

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

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the visible part; this object's own rectangle when unset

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

    bool isDragging = false;
    int pointerId = PointerEventData::MOUSE;
    float lastWorldX = 0;
};

}  // namespace engine
