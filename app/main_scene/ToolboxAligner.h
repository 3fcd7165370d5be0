#pragma once
#include "app/ui/AspectRule.h"
#include "engine/core/Vector.h"

// Moves the toolbox to `_positionAfter` (its local position, the depth kept) once the screen
// is wider than `_thresholdAspect` (strictly), and leaves it there: nothing happens at or
// below the threshold.
class ToolboxAligner : public AspectRule {
    SORVANE_COMPONENT(ToolboxAligner)
public:
    ToolboxAligner() : AspectRule("_rect") {}
    void Fields(engine::FieldVisitor& v) override;
    Requirements Needs() const override { return {.rectTransform = true}; }

private:
    void Apply(engine::RectTransform& rect, float aspect) override;

    float _thresholdAspect = 1.8f;
    engine::Vec2 _positionAfter;
};
