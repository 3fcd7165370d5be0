#include "tools/main_scene/ChartLegend.h"

#include "tools/main_scene/Palette.h"

namespace ChartLegend {

namespace {

using namespace Components;

constexpr double ITEM_WIDTH = 142;
constexpr double MARKER = 60;
constexpr double BUTTON_WIDTH = 168;

// A phrase drawn smaller where a language's words are too wide for their place.
Json FittedText(const std::string& english, double fontSize, bool wrap) {
    Json text = Text(english, fontSize, Align::MiddleCenter, Palette::Ink, true, wrap);
    text["bestFit"] = true;
    return text;
}

SceneNode Item(const std::string& name, double left, const std::string& marker, const std::string& phrase,
               const std::string& english) {
    SceneNode item(name);
    item.Rect(Placement::TopLeft(left, 0, ITEM_WIDTH, HEIGHT))
        .Child(SceneNode("Marker")
                   .Rect(Placement::TopLeft((ITEM_WIDTH - MARKER) / 2, 22, MARKER, MARKER))
                   .Component(Image("Sprites/Markers/" + marker)))
        .Child(SceneNode("Label")
                   .Rect(Placement::BottomBand(18, 44))
                   .Component(FittedText(english, 26, false))
                   .Component(LocalizedText(phrase)));
    return item;
}

}  // namespace

SceneNode Legend(const Placement& where, const std::string& path, const std::string& numbers,
                 const std::string& noChartMessage) {
    SceneNode button("Numbers");
    button
        .Rect(Placement::TopRight(16, 20, BUTTON_WIDTH, HEIGHT - 40))  // a full-sized touch target
        .Component(Image("Sprites/UI/Button_Rounded", "", true))
        .Component(Button())
        .Component({{"type", "TabHighlight"}, {"_page", numbers + "/Layer"}, {"_label", path + "/Panel/Numbers/Label"}})
        .Child(SceneNode("Label")
                   .Rect(Placement::Fill(10))
                   .Component(FittedText("Hole numbers", 28, true))
                   .Component(LocalizedText("LegendNumbers")));
    SceneNode panel("Panel");
    panel.Rect(Placement::Fill())
        .Component(Image("Sprites/UI/Button_Rounded"))
        .Child(Item("Closed", 14, "Marker_Closed", "LegendClosed", "closed"))
        .Child(Item("Half", 14 + ITEM_WIDTH, "Marker_Half", "LegendHalf", "half"))
        .Child(Item("Open", 14 + 2 * ITEM_WIDTH, "Marker_Open", "LegendOpen", "open"))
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
