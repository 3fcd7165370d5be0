#pragma once

#include "tools/main_scene/SceneNode.h"

#include <string>

// The text of a scene or template document, laid out for reading and for small diffs: one
// line per component, objects and their lists indented by one space per level.
namespace DocumentText {

// {"objects": [...]} for a scene.
std::string Scene(const std::vector<SceneNode>& roots);
// The object itself for a template.
std::string Template(const SceneNode& root);

}  // namespace DocumentText
