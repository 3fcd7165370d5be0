#pragma once
#include "app/ui/AspectRule.h"

// Keeps its rectangle's x scale at a ratio of its y scale: `_scaleAspectBelow` on screens
// narrower than `_cameraAspectThreshold`, and `_scaleAscpectAbove` from it on. Older scene
// data names the three `_triggerAspect`, `_scaleBelow` and `_scaleAbove`.
class ScaleAspectChanger : public AspectRule {
    SORVANE_COMPONENT(ScaleAspectChanger)
public:
    void Fields(engine::FieldVisitor& v) override;

private:
    void Apply(engine::RectTransform& rect, float aspect) override;

    float _cameraAspectThreshold = 1.4f;
    float _scaleAspectBelow = 0.8f;
    float _scaleAscpectAbove = 1;
};
