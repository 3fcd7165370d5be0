#pragma once

#include <string>

#include "tools/main_scene/SceneNode.h"

// The "+" mark of an overblown fingering beside the instrument picture: a teal disc with the
// "+" on it (one per octave) and a word below it, shown by its OverblowMark while the current
// fingering is overblown.
namespace OverblowMark {

// `where`: the mark's place; `path`: the object's path in the scene.
SceneNode Node(const Placement& where, const std::string& path);

}  // namespace OverblowMark
