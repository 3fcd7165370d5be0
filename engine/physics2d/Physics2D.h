#pragma once
#include "engine/core/Vector.h"

namespace engine {

class BoxCollider2D;
class World;

// Point queries against the 2D colliders of the active, enabled objects.
namespace Physics2D {
// The collider containing the world point; among several, the one nearest the viewer
// (the lowest world z), and among equals the one drawn last. Null when none.
BoxCollider2D* OverlapPoint(const World& world, Vec2 worldPoint);
}  // namespace Physics2D

}  // namespace engine
