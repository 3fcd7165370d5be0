#pragma once
#include <optional>

#include "engine/core/Vector.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

// Where the number of a 3D hole marker stands on a canvas: `offset` canvas units left of its
// hole as the perspective camera that draws the hole's site (the marker's child 0, on the
// body's surface) sees it, or right of it where the left side leaves that camera's view.
// Nothing while the hole faces away from the camera (on a turned body a hole faces away from
// the body's axis) or lies outside its view.
std::optional<engine::Vec3> HoleNumberPlace(const engine::GameObject& hole, const engine::Canvas& canvas, float offset);
