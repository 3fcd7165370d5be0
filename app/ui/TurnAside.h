#pragma once
#include "app/ui/AspectRule.h"
#include "engine/core/Quat.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"

namespace engine {
class GameObject;
}

// Stands its rectangle on its side on screens at least `_aspectThreshold` wide: the rectangle
// is anchored at one point of its parent (`_anchorAfter`), pivots about `_pivotAfter`, sits at
// `_positionAfter` from that point and is turned by `_turnAfter` degrees in the screen's plane;
// below the threshold it gets back the placement it came with (anchors, pivot, position, size
// and turn), exactly. `_shownWhileTurned` is active only while the rectangle is turned (the
// rule that sizes the turned rectangle), `_shownWhileUpright` only while it is not (what only
// fits the upright one).
class TurnAside : public AspectRule {
    SORVANE_COMPONENT(TurnAside)
public:
    void Fields(engine::FieldVisitor& v) override;
    Requirements Needs() const override { return {.rectTransform = true}; }

private:
    struct Placement {
        engine::Vec2 anchorMin, anchorMax, pivot, position, size;
        engine::Quat turn;
    };
    void Capture(engine::RectTransform& rect) override;
    void Apply(engine::RectTransform& rect, float aspect) override;
    // Writes each part of the placement that differs; the size only when `withSize`.
    static void Place(engine::RectTransform& rect, const Placement& placement, bool withSize);

    float _aspectThreshold = 1.666f;
    engine::Vec2 _anchorAfter{1, 0.5f};
    engine::Vec2 _pivotAfter{0.5f, 1};
    engine::Vec2 _positionAfter;
    float _turnAfter = -90;
    engine::Ref<engine::GameObject> _shownWhileTurned;
    engine::Ref<engine::GameObject> _shownWhileUpright;
    Placement upright;
};
