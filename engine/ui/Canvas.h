#pragma once
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/CanvasScaling.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;
class World;

// The root of a user interface. Its content is laid out in canvas units on a reference
// resolution (1080 × 1920, a portrait phone) and scaled onto the screen by one factor, so
// that a design for the reference screen stays whole and readable on other shapes. With
// the default Expand mode a tall phone (1440 × 3040) gets a 1080 × 2280 canvas and a tablet
// (1536 × 2048) a 1440 × 1920 canvas: the reference area always fits, the extra room goes
// to whichever side is longer.
//
// A canvas on an object without a canvas above it is a root canvas: it drives its own
// RectTransform to the screen's size in canvas units, centred on its object's origin,
// without rotation or scale, so world units are canvas units. Root canvases are drawn in
// the order of sortingOrder, then hierarchy order; inside a canvas the hierarchy order is
// the drawing order. A canvas inside another one is part of the outer one.
class Canvas : public Component {
    SORVANE_COMPONENT(Canvas)
public:
    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override { UpdateRect(); }
    // Before the components below it run theirs, so that a frame's layout rules measure the
    // screen of that frame, and again after them.
    void Update() override { UpdateRect(); }
    void LateUpdate() override { UpdateRect(); }

    Vec2 ReferenceResolution() const { return scaling.referenceResolution; }
    void SetReferenceResolution(Vec2 size) { scaling.referenceResolution = size; }
    ScreenMatchMode MatchMode() const { return scaling.mode; }
    void SetMatchMode(ScreenMatchMode mode) { scaling.mode = mode; }
    float MatchWidthOrHeight() const { return scaling.matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { scaling.matchWidthOrHeight = match; }
    const CanvasScaling& Scaling() const { return scaling; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    // Screen pixels per canvas unit on the current screen.
    float ScaleFactor() const;
    // The screen's size in canvas units.
    Vec2 CanvasSize() const;
    bool IsRootCanvas() const;
    // Sizes a root canvas's rectangle to the current screen; nothing for a nested one.
    void UpdateRect();

    // A screen point (pixels, origin lower left) as a world point on the canvas plane, and
    // back.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;

    // The root canvases that are active and enabled, in drawing order.
    static std::vector<Canvas*> RootCanvasesInDrawOrder(const World& world);
    // The first of them, or null.
    static Canvas* Primary(const World& world);

private:
    RectTransform* Rect() const;
    const Canvas& Root() const;

    CanvasScaling scaling;
    int sortingOrder = 0;
};

}  // namespace engine
