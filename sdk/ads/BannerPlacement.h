#pragma once
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

// Keeps a banner's drawing at its corner or edge of the screen (anchor: 0, 0 lower left to
// 1, 1 upper right), `margin` canvas units inside the screen's safe area, as the screen's
// shape and its insets (a notch, a home bar) change.
class BannerPlacement : public engine::Component {
    SORVANE_COMPONENT(BannerPlacement)
public:
    void Update() override;

    engine::Vec2 anchor{1, 0};
    float margin = 0;
};
