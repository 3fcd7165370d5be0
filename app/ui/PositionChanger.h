#pragma once
#include "app/ui/AspectRule.h"
#include "engine/core/Vector.h"

// Moves its rectangle to another local position on screens at least `_aspectThreshold` wide
// and back below it, one coordinate at a time unless that coordinate is ignored. The position
// it came with is the normal one.
class PositionChanger : public AspectRule {
    SORVANE_COMPONENT(PositionChanger)
public:
    void Fields(engine::FieldVisitor& v) override;
    Requirements Needs() const override { return {.rectTransform = true}; }

private:
    void Capture(engine::RectTransform& rect) override;
    void Apply(engine::RectTransform& rect, float aspect) override;

    float _aspectThreshold = 2;
    engine::Vec2 _positionAfter;
    bool _ignoreX = false;
    bool _ignoreY = false;
    engine::Vec2 _normalPositon;
};
