#include "tools/main_scene/ChartLegend.h"

#include "tools/main_scene/Palette.h"

namespace ChartLegend {

namespace {

using namespace Components;

// The cells' widths follow their words: "half closed" is the longest phrase in every language.
constexpr double CLOSED_WIDTH = 138, HALF_WIDTH = 152, OPEN_WIDTH = 124;
constexpr double ITEMS_LEFT = 14;
constexpr double MARKER = 60;
constexpr double BUTTON_WIDTH = 176;

// A phrase drawn smaller where a language's words are too wide for their place.
Json FittedText(const std::string& english, double fontSize, bool wrap) {
    Json text = Text(english, fontSize, Align::MiddleCenter, Palette::Ink, true, wrap);
    text["bestFit"] = true;
    return text;
}

// An entry: the chart's marker, and the 3D model's look of the same state (a disc on the hole,
// or the bare hole), which the 3D variant shows in its place.
SceneNode Item(const std::string& state, double left, double width, const std::string& phrase,
               const std::string& english) {
    const Placement markerPlace = Placement::TopLeft((width - MARKER) / 2, 22, MARKER, MARKER);
    SceneNode item(state);
    item.Rect(Placement::TopLeft(left, 0, width, HEIGHT))
        .Child(SceneNode("Marker").Rect(markerPlace).Component(Image("Sprites/Markers/Marker_" + state)))
        .Child(SceneNode("Marker3D").Inactive().Rect(markerPlace).Component(Image("Sprites/Markers/Marker3d_" + state)))
        .Child(SceneNode("Label")
                   // Two lines under the marker: a long phrase wraps before it is drawn smaller.
                   .Rect(Placement::BottomBand(8, 74))
                   .Component(FittedText(english, 26, true))
                   .Component(LocalizedText(phrase)));
    return item;
}

}  // namespace

std::vector<std::string> Markers(const std::string& path, const std::string& marker) {
    std::vector<std::string> paths;
    for (const char* state : {"Closed", "Half", "Open"}) paths.push_back(path + "/Panel/" + state + "/" + marker);
    return paths;
}

SceneNode Legend(const Placement& where, const std::string& path, const std::string& numbers,
                 const std::string& noChartMessage) {
    SceneNode button("Numbers");
    button
        .Rect(Placement::TopRight(16, 20, BUTTON_WIDTH, HEIGHT - 40))  // a full-sized touch target
        .Component(Image("Sprites/UI/Button_Rounded", "", true))
        .Component(Button())
        .Component({{"type", "TabHighlight"}, {"_page", numbers + "/Layer"}, {"_label", path + "/Panel/Numbers/Label"}})
        .Child(SceneNode("Label")
                   .Rect(Placement::Fill(6))
                   .Component(FittedText("Hole numbers", 28, true))
                   .Component(LocalizedText("LegendNumbers")));
    SceneNode panel("Panel");
    panel.Rect(Placement::Fill())
        .Component(Image("Sprites/UI/Button_Rounded"))
        .Child(Item("Closed", ITEMS_LEFT, CLOSED_WIDTH, "LegendClosed", "closed"))
        .Child(Item("Half", ITEMS_LEFT + CLOSED_WIDTH, HALF_WIDTH, "LegendHalf", "half"))
        .Child(Item("Open", ITEMS_LEFT + CLOSED_WIDTH + HALF_WIDTH, OPEN_WIDTH, "LegendOpen", "open"))
        .Child(std::move(button));
    SceneNode legend("Legend");
    legend.Rect(where)
        .Component({{"type", "ChartLegend"},
                    {"_panel", path + "/Panel"},
                    {"_numbersButton", path + "/Panel/Numbers"},
                    {"_numbers", numbers},
                    {"_noChartMessage", noChartMessage}})
        .Child(std::move(panel));
    return legend;
}

SceneNode Numbers(const std::string& path) {
    SceneNode numbers("HoleNumbers");
    numbers.Rect(Placement::Fill())
        .Component({{"type", "HoleNumbers"}, {"_layer", path + "/Layer"}, {"_color", Palette::Ink}})
        .Child(SceneNode("Layer").Inactive().Rect(Placement::Fill()));
    return numbers;
}

}  // namespace ChartLegend
