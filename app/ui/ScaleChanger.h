#pragma once
#include "app/ui/AspectRule.h"
#include "engine/core/Vector.h"

// Gives its rectangle the uniform scale `_scaleAfter` on screens at least `_aspectThreshold`
// wide, and the scale it came with below that.
class ScaleChanger : public AspectRule {
    SORVANE_COMPONENT(ScaleChanger)
public:
    void Fields(engine::FieldVisitor& v) override;

private:
    void Capture(engine::RectTransform& rect) override;
    void Apply(engine::RectTransform& rect, float aspect) override;

    float _aspectThreshold = 2;
    float _scaleAfter = 0.75f;
    engine::Vec3 _normalScale;
};
