#pragma once

#include "tools/main_scene/SceneNode.h"

// The notice that tells the user in a few words what happened out of sight ("Screenshot
// saved", "The sounds are missing"): a dark pill just below the top bar, drawn over
// everything and catching no touches, shown by its NoticeView while a notice is up.
namespace Notices {

// The object to add last to the canvas.
SceneNode Toast();

}  // namespace Notices
