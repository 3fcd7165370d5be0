#pragma once

#include <string>
#include <vector>

#include "tools/main_scene/SceneNode.h"

// The one-time hint of the first start that a tap on the instrument picture turns it: a dark
// card over the picture, catching no touches (a tap on it turns the instrument and so hides it).
namespace FirstStartHint {

// `where`: its place in the picture column; `path`: its object's path; `dismissedBy`: the
// path of the button whose tap hides it (the picture's); `coveredBy`: the paths of what can
// cover it (pages, panels, views), while which its time does not run.
SceneNode Node(const Placement& where, const std::string& path, const std::string& dismissedBy,
               const std::vector<std::string>& coveredBy);

}  // namespace FirstStartHint
