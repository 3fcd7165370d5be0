#pragma once
#include "engine/core/Vector.h"

namespace engine {

// How a canvas scales its reference resolution onto the screen.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  // a blend (in log space) of the width ratio and the height ratio
    Expand,              // the smaller ratio: the whole reference area stays visible
    Shrink,              // the larger ratio: the reference area covers the screen
};

// How a user interface laid out in canvas units on a reference resolution is scaled onto a
// screen: by one factor, screen pixels per canvas unit. The UI's canvases use it, and so do
// the cameras that show the world in canvas units.
struct CanvasScaling {
    static constexpr Vec2 DEFAULT_REFERENCE{1080, 1920};

    Vec2 referenceResolution = DEFAULT_REFERENCE;
    ScreenMatchMode mode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;  // MatchWidthOrHeight only: 0 follows the width, 1 the height

    // 1 for an empty screen or reference.
    float ScaleFactor(Vec2 screen) const;
    Vec2 CanvasSize(Vec2 screen) const { return screen / ScaleFactor(screen); }
};

// The scaling of a world's primary canvas (the root canvas drawn first), which the cameras
// that match the canvas follow. The UI keeps it up to date (World::State) every frame.
struct PrimaryCanvasScaling {
    CanvasScaling scaling;
};

}  // namespace engine
