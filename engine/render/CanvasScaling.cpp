#include "engine/render/CanvasScaling.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaling::ScaleFactor(Vec2 screen) const {
    const Vec2 reference = referenceResolution;
    if (!(reference.x > 0 && reference.y > 0 && screen.x > 0 && screen.y > 0)) return 1;
    float byWidth = screen.x / reference.x;
    float byHeight = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(std::log2(byWidth) * (1 - t) + std::log2(byHeight) * t);
}

}  // namespace engine
