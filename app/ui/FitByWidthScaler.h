#pragma once
#include "app/ui/FitScaler.h"

// Fits its rectangle's width into the canvas width less `_padding`, scaling it uniformly.
class FitByWidthScaler : public FitScaler {
    SORVANE_COMPONENT(FitByWidthScaler)
public:
    FitByWidthScaler() : FitScaler(Axis::Width, {}) {}
};
