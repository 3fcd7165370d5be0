#pragma once

#include "tools/main_scene/SceneNode.h"

#include <filesystem>
#include <string>
#include <vector>

// The main scene's 3D variant: what the scene holds for it and the two templates it copies.
//
//   In the scene (hidden in the 2D variant): "TopBar 3D" on the top bar (the hands button and
//   the tab back to 2D) and "View3D", the left column where the 3D view is drawn, with the
//   viewpoint label on the panorama button, the free-camera button, its hint and the other
//   labels; "TopBar 2D" (the tab to 3D) is hidden in the 3D variant. "Variant" carries the
//   Manager3dVersion marker.
//   Template "3DInstrument": the manager, the camera on its rig with its seven viewpoints,
//   and per instrument model its body, its hands with their animator and its hole markers
//   (discs on the holes with the markers' child structure). Every model is scaled and placed
//   so that its holes span the same height about the origin: one set of viewpoints serves
//   every instrument.
//   Template "ButtonPanorama": the viewpoint button, at the top left of the 3D view.
namespace Variant3d {

// The object layer of the 3D view: the 3D camera sees it, the main camera does not.
constexpr int LAYER = 8;
constexpr const char* VIEW = "Canvas/View3D";

// One 3D model and the instruments shown with it.
struct Model {
    std::string picture;                  // "Soprano": Models/Soprano.glb
    std::vector<std::string> fluteNames;  // the instruments of that picture
    int holeCount = 0;
    double firstHoleY = 0, lastHoleY = 0;  // metres from the foot (hole 0 and the last hole)
};

// The models of the instrument pictures (Sprites/Instruments/InstrumentPictures.json).
std::vector<Model> ReadModels(const std::filesystem::path& assets);

// The scene's object with the variant marker; it comes first among the scene's objects.
SceneNode Marker();
// On the top bar's inner row: the part of the 2D variant and the part of the 3D variant, each
// a tab in `slot` that switches to the other.
SceneNode TopBar2d(const Placement& slot);
SceneNode TopBar3d(const Placement& slot);
// The left column of the 3D view with its controls (hidden until the 3D variant shows it):
// below the bar, from the screen's left edge to `columnRight` canvas units right of the
// content's left edge.
SceneNode View(double topBarHeight, double columnRight);

SceneNode InstrumentTemplate(const std::vector<Model>& models, const std::string& shownFlute);
SceneNode PanoramaTemplate(double topBarHeight);

}  // namespace Variant3d
