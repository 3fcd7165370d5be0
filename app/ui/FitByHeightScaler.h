#pragma once
#include "app/ui/FitScaler.h"

// Fits its rectangle's height into the canvas height less `_padding` (by default the room of
// the ad banner, which older scene data stores as `_bannerHeight`), scaling it uniformly.
class FitByHeightScaler : public FitScaler {
    SORVANE_COMPONENT(FitByHeightScaler)
public:
    FitByHeightScaler() : FitScaler(Axis::Height, "_bannerHeight") {}
};
