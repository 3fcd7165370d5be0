#pragma once

#include "tools/main_scene/SceneNode.h"

#include <string>

// The full-screen viewer of the fingering photo, opened from a magnifier button beside the
// photo (a tap on the photo itself turns the instrument): the photo on a layer of its own under
// an orthographic camera that the fingers drag, pinch and twist (TouchCamera), drawn over the
// main canvas, with a close button and a hint on a canvas over it.
namespace PhotoViewer {

// The layer of the viewer's photo: only the viewer's camera sees it.
constexpr int LAYER = 9;
// The viewer's stage: shown while the photo is magnified.
constexpr const char* STAGE = "PhotoViewer/Stage";

// The magnifier that opens the viewer, `where` on its parent.
SceneNode ZoomButton(const Placement& where);
// The viewer, a scene root; `photoButton` is the path of the photo button, `zoomParent` the
// path of the magnifier's parent.
SceneNode Viewer(const std::string& photoButton, const std::string& zoomParent);

}  // namespace PhotoViewer
