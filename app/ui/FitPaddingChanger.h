#pragma once
#include "app/ui/AspectRule.h"
#include "engine/core/Ref.h"

class FitScaler;

// Gives the fit rule on its object (FitByHeightScaler or FitByWidthScaler) another padding on
// screens at least `_aspectThreshold` wide, and the padding it came with below: the room a
// rectangle fits into changes when what shares the screen with it moves (a panel turned aside
// frees the height it took). Placed before the fit rule, so that the rule fits the new room
// in the same frame.
class FitPaddingChanger : public AspectRule {
    SORVANE_COMPONENT(FitPaddingChanger)
public:
    void Fields(engine::FieldVisitor& v) override;
    Requirements Needs() const override { return {.rectTransform = true}; }

private:
    void Capture(engine::RectTransform& rect) override;
    void Apply(engine::RectTransform& rect, float aspect) override;

    float _aspectThreshold = 1.666f;
    int _paddingAfter = 200;
    engine::Ref<FitScaler> _scaler;
    int normalPadding = 0;
};
