#pragma once
#include <functional>

#include "engine/core/Matrix4.h"
#include "engine/core/Vector.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;

// A graphic of a canvas as seen from the canvas: where it is in the world and what the
// canvas groups above it say.
struct UiElement {
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
    Matrix4 localToWorld;        // the rectangle's own space to world space
    float alpha = 1;             // product of the alphas of the enabled canvas groups on and above it
    bool blocksRaycasts = true;  // false when an enabled canvas group on or above it lets pointers through
    // Where the enabled masks above it let it show, on the world's x-y plane (none: everywhere).
    bool clipped = false;
    Vec2 clipMin, clipMax;

    // The rectangle's corners in world space: lower left, upper left, upper right, lower right.
    void WorldCorners(Vec3 corners[4]) const;
    // Whether the rectangle, projected onto the world's x-y plane, contains the point (and the
    // masks above it let it show there).
    bool ContainsWorldPoint(Vec2 point) const;
};

// Walks a canvas's graphics in drawing order (hierarchy order, parents before children),
// skipping inactive objects, disabled graphics and graphics without a RectTransform. The
// placement of each object is worked out once, from its parent's, and so are the alpha,
// raycast blocking and clipping of the canvas groups and masks above it.
namespace CanvasWalker {
using Visitor = std::function<void(const UiElement&)>;
void Walk(const Canvas& canvas, const Visitor& visit);
}  // namespace CanvasWalker

}  // namespace engine
