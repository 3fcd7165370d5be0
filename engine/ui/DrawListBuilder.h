#pragma once
#include "engine/render/DrawList.h"

namespace engine {

class Canvas;
class World;

// Builds the draw list of a world as it stands, in screen pixels (origin top left) for
// the current Screen size:
//   1. the clear colour: the main camera's background colour (black without a camera);
//   2. the sprite renderers, through the main camera, by sortingOrder, then hierarchy order;
//   3. the root canvases in their drawing order, each canvas's images and texts in
//      hierarchy order, rotation and scale included, colours times the graphics' tints
//      with the alpha of the canvas groups above them.
// Invisible elements (alpha 0, empty texts) produce no command. Two lists compare equal
// exactly when they would draw the same picture, which is how the window loop tells that
// nothing changed since the last frame.
namespace DrawListBuilder {
DrawList Build(const World& world);
// Adds one canvas's commands (step 3 for a single canvas).
void AppendCanvas(const Canvas& canvas, DrawList& list);
}  // namespace DrawListBuilder

}  // namespace engine
