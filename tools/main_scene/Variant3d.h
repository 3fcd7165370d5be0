#pragma once

#include "engine/core/Vector.h"
#include "tools/main_scene/SceneNode.h"

#include <filesystem>
#include <string>
#include <vector>

// The main scene's 3D variant: what the scene holds for it and the two templates it copies.
//
//   In the scene (hidden in the 2D variant): "TopBar3D" over the top bar (the tab back to 2D),
//   "View3D", the left column where the 3D view is drawn, with the free-camera button, its
//   hint, the hands button and the other labels, and the viewpoint label under the panorama
//   button; "TopBar 2D" (the tab to 3D, on the top bar) is hidden in the 3D variant. "Variant"
//   carries the Manager3dVersion marker.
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
constexpr const char* TOP_BAR_3D = "Canvas/TopBar3D";
// The viewpoint label's name, and its top below the top bar's bottom edge: under the panorama
// button.
constexpr const char* CAMERA_LABEL = "TextPositionCamera3D";
constexpr double LABEL_TOP = 140;
// The caption that names what the viewpoint shows, beside its numeral (the second viewpoint
// label): over the chart's content, so that the hole numbers pass under it.
constexpr const char* CAPTION = "Canvas/Safe/ViewpointCaption";

// One 3D model and the instruments shown with it.
struct Model {
    std::string picture;                  // "Soprano": Models/Soprano.glb
    std::vector<std::string> fluteNames;  // the instruments of that picture
    int holeCount = 0;
    double firstHoleY = 0, lastHoleY = 0;   // metres from the foot (hole 0 and the last hole)
    std::vector<engine::Vec3> holeCentres;  // in the model, metres, by hole number
};

// The piano panel in the 3D variant: while the keyboard panel (`panel`) lies along the bottom
// the play button (`play`) hangs under the line at `playPlace` (the 3D variant's stand-in for
// the photo it hangs under in 2D), under the 3D view, whose bottom edge rises above the panel
// and above the button wherever it stands under the view; with the panel turned on its side
// the button keeps its place among the note buttons.
struct PianoRoom {
    std::string panel, play, playPlace;
};

// The models of the instrument pictures (Sprites/Instruments/InstrumentPictures.json).
std::vector<Model> ReadModels(const std::filesystem::path& assets);

// The scene's object with the variant marker; it comes first among the scene's objects. The
// maker's logo (at `logo`) stands at `logoIn3d` in the 3D variant, out of the 3D view's way;
// the play button's place beside the piano (`piano`) is shown there, the objects at
// `chartOnly` are hidden and those at `modelOnly` shown (the legend's markers of the chart and
// of the 3D model).
SceneNode Marker(const std::string& logo, const Placement& logoIn3d, const PianoRoom& piano,
                 const std::vector<std::string>& chartOnly, const std::vector<std::string>& modelOnly);
// The tab in `slot` of the top bar's inner row that switches to the 3D variant.
SceneNode TopBar2d(const Placement& slot);
// The 3D variant's part of the top bar, a band of the bar's height over it (moved with it for
// a notch) holding, on a row `rowWidth` wide, the tab in `slot` that switches back to 2D.
SceneNode TopBar3d(double height, double rowWidth, const Placement& slot);
// The left column of the 3D view with its controls (hidden until the 3D variant shows it):
// below the bar at `topBar` wherever it is, from the screen's left edge to `columnRight`
// canvas units right of the content's left edge.
SceneNode View(double topBarHeight, double columnRight, const std::string& topBar, const PianoRoom& piano);
// The viewpoint label, `top` below the top of the room it is in, centred under the panorama
// button; the note display shows it in the 3D variant.
SceneNode CameraPositionLabel(double top);
// The caption at the foot of the 3D view's column, as wide as the column is on the reference
// screen (`columnRight` canvas units).
SceneNode Caption(double columnRight);

// The line the play button hangs from while the piano panel lies along the bottom (hidden
// until the 3D variant shows it): placed at `where` (a rectangle as wide as the button, no
// height), and on screens held sideways under the middle of the 3D view.
SceneNode PlayPlace(const std::string& name, const Placement& where);

SceneNode InstrumentTemplate(const std::vector<Model>& models, const std::string& shownFlute, const PianoRoom& piano);
SceneNode PanoramaTemplate(double topBarHeight);

}  // namespace Variant3d
