#pragma once

#include "tools/main_scene/SceneNode.h"

// The views beyond the one-note chart, each a panel over the room below the top bar, opened
// from a button of the top bar's title row:
//
//   ChartView: the whole chart of the current instrument, a row of cells (one per fingering,
//   note by note, the standard fingering first) that slides sideways, with a button that
//   prints it as a PDF. Cells are copies of Templates/ChartCell.
//   ListenerView: "play a note, see its fingering": the note heard, its fingering, a tuning
//   meter in cents, and the reference pitch (A = 440, 442, 415).
//
// Their components sit on the object "ChartViews" beside the canvas.
namespace ChartViews {

constexpr double CELL_WIDTH = 168;
constexpr double CELL_HEIGHT = 1130;

// The two top-bar buttons, placed right to left from `right` (their right edge to the bar's).
SceneNode ChartButton(double right, double top, double size);
SceneNode ListenButton(double right, double top, double size);
// The panels, children of the canvas; `topBarHeight` is the room they leave at the top.
SceneNode ChartPanel(double topBarHeight);
SceneNode ListenerPanel(double topBarHeight);
// The object with the views' components; `topBar` is the path of the bar's inner row.
SceneNode Controllers(const std::string& topBar);
// One cell of the chart view.
SceneNode Cell();

}  // namespace ChartViews
