#pragma once

#include <string>
#include <vector>

#include "tools/main_scene/SceneNode.h"

// The key to the chart that a first-time user sees beside it: the closed, half-closed and open
// markers with their words, and a button that switches the hole numbers on; and the layer of
// those numbers, which HoleNumbers places beside the markers of the instrument shown.
namespace ChartLegend {

constexpr double HEIGHT = 164;

// `where`: the legend's place; `path`: its object's path; `numbers`: the path of the numbers;
// `noChartMessage`: the path of the message that the chart could not be loaded.
SceneNode Legend(const Placement& where, const std::string& path, const std::string& numbers,
                 const std::string& noChartMessage);
// The paths of the legend's three markers at `path`: "Marker" (the chart's) or "Marker3D".
std::vector<std::string> Markers(const std::string& path, const std::string& marker);
// A layer filling its parent (the content, drawn over the instrument); `path`: its object's path.
SceneNode Numbers(const std::string& path);

}  // namespace ChartLegend
