#pragma once
#include <optional>

#include "engine/core/Vector.h"

namespace engine {

class GameObject;

// Where an object appears on the screen, in pixels with the origin at the lower left: the
// centre of its rectangle on its canvas, or, for an object on no canvas, its position as
// the main camera sees it. None when it is on no canvas and no main camera sees it in front.
std::optional<Vec2> ScreenPointOf(const GameObject& object);

}  // namespace engine
