#pragma once
#include "engine/scene/Component.h"

// On the main scene's room for the ads banner (the bottom right corner): while its object is
// active the banner may be drawn there; while it is not (the keyboard panel has taken the
// corner), the ads SDK keeps the banner out of sight, so that it never covers a key.
class BannerRoom : public engine::Component {
    SORVANE_COMPONENT(BannerRoom)
public:
    void OnEnable() override;
    void OnDisable() override;
};

// On a view that lays its own controls over the whole screen below the top bar (the whole
// chart, the listening view): while it is open the banner stays out of sight, whatever the
// room's own state, so that it covers none of the view's controls.
class TakesBannerRoom : public engine::Component {
    SORVANE_COMPONENT(TakesBannerRoom)
public:
    void OnEnable() override;
    void OnDisable() override;
};
