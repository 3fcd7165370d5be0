#pragma once
#include "engine/scene/Transform.h"

namespace engine {

class FieldVisitor;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
    void Fields(FieldVisitor& v);
};

// A rectangle of the user interface, placed against its parent's rectangle by anchors
// (fractions of the parent's size), a pivot (fractions of its own size) and an anchored
// position (the pivot's offset from the anchor reference point); its size is the anchors'
// span plus the size delta. Under a parent without a rectangle the parent counts as a
// zero-size rectangle at its origin.
class RectTransform : public Transform {
    SORVANE_COMPONENT(RectTransform)
public:
    void Fields(FieldVisitor& v) override;

    Vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vec2 a) { anchorMin = a; }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vec2 a) { anchorMax = a; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    Vec2 Pivot() const { return pivot; }
    // Changes the pivot and moves the anchored position so that the rectangle stays put.
    void SetPivotKeepingRect(Vec2 p);
    void SetPivot(Vec2 p) { pivot = p; }
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 p) { anchoredPosition = p; }
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 s) { sizeDelta = s; }

    // The rectangle in this object's own space (the pivot at the origin).
    Rect GetRect() const;
    float RectWidth() const { return GetRect().width; }
    float RectHeight() const { return GetRect().height; }
    // Sets the width (axis 0) or height (axis 1) whatever the anchors are.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // The four corners in world space: lower left, upper left, upper right, lower right.
    void GetWorldCorners(Vec3 corners[4]) const;

    Vec3 LocalPosition() const override;
    void SetLocalPosition(Vec3 p) override;

private:
    Rect ParentRect() const;
    Vec2 AnchorReference(const Rect& parentRect) const;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
};

}  // namespace engine
