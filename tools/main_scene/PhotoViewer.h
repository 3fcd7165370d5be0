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

// The magnifier, a child of the photo button: beside the photo's upper end as the screen
// shows it in the Normal display mode (the photo button is turned by 180 degrees then).
SceneNode ZoomButton();
// The viewer, a scene root; `photoButton` is the path of the photo button.
SceneNode Viewer(const std::string& photoButton);

}  // namespace PhotoViewer
