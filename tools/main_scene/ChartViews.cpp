#include "tools/main_scene/ChartViews.h"

#include "tools/main_scene/Palette.h"
#include "tools/main_scene/ScreenAdaptation.h"
#include "tools/main_scene/Widgets.h"

namespace ChartViews {

namespace {

using namespace Components;
using namespace Widgets;

constexpr double HEADER_HEIGHT = 150;
constexpr double STRIP_HEIGHT = 120;
constexpr double STRIP_BOTTOM = 30;
constexpr double CLOSE_BUTTON = 120;
// Inside a cell, top to bottom: the staff note, the name, "1 of 2", the fingering picture.
constexpr double STAFF_HEIGHT = 180;
constexpr double NAME_HEIGHT = 76;
constexpr double VARIANT_HEIGHT = 44;
constexpr double PICTURE_TOP = STAFF_HEIGHT + NAME_HEIGHT + VARIANT_HEIGHT;

// The reference pitch's row above the panel's bottom edge (1500 below its top on a 1920 screen).
constexpr double REFERENCE_BOTTOM = 24;

constexpr const char* CHART = "Canvas/Safe/ChartView";
constexpr const char* LISTENER = "Canvas/Safe/ListenerView";

// A panel over everything below the top bar, hidden until its button opens it. While it is
// open the banner stays out of sight: the panel's controls reach into the banner's corner.
SceneNode Panel(const std::string& name, double topBarHeight) {
    SceneNode panel(name);
    panel.Inactive()
        .Rect({{0, 0}, {1, 1}, {0.5, 0.5}, {0, -topBarHeight / 2}, {0, -topBarHeight}})
        .Component(Fill(Palette::Surface, true))
        // Its top follows the bar, which a notch moves down.
        .Component(ScreenAdaptation::FillBelow(ScreenAdaptation::TOP_BAR))
        .Component({{"type", "TakesBannerRoom"}});
    return panel;
}

// The panel's title row: its name on the left, the close button on the right.
SceneNode Header(const std::string& phrase, const std::string& english) {
    SceneNode header("Header");
    header.Rect(Placement::TopBand(0, HEADER_HEIGHT))
        .Child(PhraseLabel("Title", Placement::TopBand(20, 110, 48, 48 + CLOSE_BUTTON + MARGIN), phrase, english, 50,
                           Align::MiddleLeft, Palette::Ink, true))
        .Child(PictureButton("Close", Placement::TopRight(MARGIN, 15, CLOSE_BUTTON, CLOSE_BUTTON), "Icon_Close"))
        .Child(SceneNode("Edge").Rect(Placement::BottomBand(0, 3)).Component(Fill(Palette::Line)));
    return header;
}

// A light rounded button with a phrase on it.
SceneNode TextButton(const std::string& name, const Placement& where, const std::string& phrase,
                     const std::string& english, double fontSize) {
    SceneNode button(name);
    button.Rect(where)
        .Component(Image(Sprite("Button_Rounded"), "", true))
        .Component(Button())
        .Child(PhraseLabel("Label", Placement::Fill(8), phrase, english, fontSize, Align::MiddleCenter, Palette::Ink,
                           true));
    return button;
}

}  // namespace

SceneNode ChartButton(double right, double top, double size) {
    return IconButton("Chart", Placement::TopRight(right, top, size, size), "Icon_Chart");
}

SceneNode ListenButton(double right, double top, double size) {
    return IconButton("Listen", Placement::TopRight(right, top, size, size), "Icon_Listen");
}

SceneNode ChartPanel(double topBarHeight) {
    SceneNode cells("Cells");
    cells.Rect(Placement::Fill()).Component(HorizontalRow(12));
    SceneNode viewport("Viewport");
    const double below = STRIP_BOTTOM + STRIP_HEIGHT + 20;
    viewport
        .Rect({{0, 0},
               {1, 1},
               {0.5, 0.5},
               {0, (below - HEADER_HEIGHT - 24) / 2},
               {-2 * MARGIN, -(HEADER_HEIGHT + 24 + below)}})
        .Child(std::move(cells));
    SceneNode strip("Strip");
    strip.Rect(Placement::BottomBand(STRIP_BOTTOM, STRIP_HEIGHT, MARGIN, MARGIN))
        .Component(Fill(Palette::Track, true))
        .Component({{"type", "ScrollStrip"},
                    {"content", std::string(CHART) + "/Viewport/Cells"},
                    {"viewport", std::string(CHART) + "/Viewport"}})
        .Child(PhraseLabel("Hint", Placement::Fill(8), "ChartScrollHint",
                           "\u25C2  Slide here to see every note  \u25B8", 32, Align::MiddleCenter, Palette::Muted,
                           false));
    SceneNode header = Header("ChartViewTitle", "The whole chart");
    header.Child(TextButton("Export", Placement::TopRight(MARGIN + CLOSE_BUTTON + 16, 15, 300, CLOSE_BUTTON),
                            "ChartExportButton", "Print (PDF)", 38));
    SceneNode notice("Notice");
    notice.Rect(Placement::BottomBand(STRIP_BOTTOM + STRIP_HEIGHT, 40, MARGIN, MARGIN))
        .Component(Text("", 28, Align::MiddleCenter, Palette::Muted, false));
    SceneNode panel = Panel("ChartView", topBarHeight);
    panel.Child(std::move(header)).Child(std::move(viewport)).Child(std::move(strip)).Child(std::move(notice));
    return panel;
}

SceneNode Cell() {
    SceneNode selected("Selected");
    selected.Inactive().Rect(Placement::Fill(-8)).Component(Fill(Palette::Primary));
    SceneNode cell("ChartCell");
    cell.Rect({{0, 1}, {0, 1}, {0.5, 0.5}, {0, 0}, {CELL_WIDTH, CELL_HEIGHT}})
        .Component(Image(Sprite("Panel_Background"), "", true))
        .Component(Button())
        .Child(std::move(selected))
        .Child(SceneNode("Face").Rect(Placement::Fill()).Component(Image(Sprite("Panel_Background"))))
        .Child(SceneNode("Staff")
                   .Rect(Placement::TopBand(4, STAFF_HEIGHT - 8, 6, 6))
                   .Component(Image("", "", false, true)))
        .Child(SceneNode("Name")
                   .Rect(Placement::TopBand(STAFF_HEIGHT, NAME_HEIGHT, 4, 4))
                   .Component(Text("", 44, Align::MiddleCenter, Palette::Ink, true)))
        .Child(SceneNode("Variant")
                   .Rect(Placement::TopBand(STAFF_HEIGHT + NAME_HEIGHT, VARIANT_HEIGHT, 4, 4))
                   .Component(Text("", 28, Align::MiddleCenter, Palette::Muted, false)))
        .Child(SceneNode("Photo")
                   .Rect(Placement::TopBand(PICTURE_TOP, CELL_HEIGHT - PICTURE_TOP - 14, 8, 8))
                   .Component(Image("", Palette::White, false, true)));
    return cell;
}

SceneNode ListenerPanel(double topBarHeight) {
    // The tuning meter: a track from 50 cents flat to 50 sharp, its centre marked, and the needle.
    SceneNode meter("Meter");
    meter.Rect(Placement::TopBand(1250, 90, 140, 140))
        .Component(Fill(Palette::Track))
        .Child(SceneNode("Centre").Rect(Placement::Centred({0, 0}, {6, 90})).Component(Fill(Palette::Muted)))
        .Child(SceneNode("Needle")
                   .Inactive()
                   .Rect(Placement::Centred({0, 0}, {14, 130}))
                   .Component(Fill(Palette::Primary)))
        .Child(SceneNode("Flat")
                   .Rect({{0, 0.5}, {0, 0.5}, {1, 0.5}, {-16, 0}, {90, 90}})
                   .Component(Text("\u266D", 64, Align::MiddleRight, Palette::Ink, true)))
        .Child(SceneNode("Sharp")
                   .Rect({{1, 0.5}, {1, 0.5}, {0, 0.5}, {16, 0}, {90, 90}})
                   .Component(Text("\u266F", 64, Align::MiddleLeft, Palette::Ink, true)));
    SceneNode reference("Reference");
    // Kept to the panel's bottom, which a bottom inset (a home bar) lifts.
    reference.Rect(Placement::BottomBand(REFERENCE_BOTTOM, 120, 80, 80))
        .Child(PhraseLabel("Label", Placement::TopLeft(0, 0, 300, 120), "ReferencePitch", "Tuning", 36,
                           Align::MiddleLeft, Palette::Ink, true));
    const char* pitches[3] = {"440", "442", "415"};
    for (int i = 0; i < 3; ++i) {
        SceneNode chip(std::string("A") + pitches[i]);
        chip.Rect(Placement::TopLeft(300 + i * 200, 0, 184, 120))
            .Component(Image(Sprite("Button_Rounded"), "", true))
            .Component(Button())
            .Child(SceneNode("Label")
                       .Rect(Placement::Fill(6))
                       .Component(Text(std::string("A = ") + pitches[i], 34, Align::MiddleCenter, Palette::Ink, true)));
        reference.Child(std::move(chip));
    }
    SceneNode panel = Panel("ListenerView", topBarHeight);
    panel.Child(Header("ListenerViewTitle", "Play a note"))
        .Child(SceneNode("Status")
                   .Rect(Placement::TopBand(170, 80, 48, 48))
                   .Component(Text("", 36, Align::MiddleCenter, Palette::Muted, false, true)))
        .Child(SceneNode("Note")
                   .Rect(Placement::TopBand(260, 150, 48, 48))
                   .Component(Text("", 120, Align::MiddleCenter, Palette::Ink, true)))
        .Child(SceneNode("Heard")
                   .Rect(Placement::TopBand(410, 60, 48, 48))
                   .Component(Text("", 34, Align::MiddleCenter, Palette::Muted, false)))
        .Child(SceneNode("Fingering")
                   .Rect(Placement::TopBand(480, 650, 48, 48))
                   .Component(Image("", Palette::White, false, true)))
        .Child(SceneNode("Cents")
                   .Rect(Placement::TopBand(1160, 56, 48, 48))
                   .Component(Text("", 36, Align::MiddleCenter, Palette::Ink, true)))
        .Child(std::move(meter))
        .Child(std::move(reference));
    return panel;
}

SceneNode Controllers(const std::string& topBar) {
    const std::string chart = CHART, listener = LISTENER;
    Json chartView = {{"type", "ChartView"},
                      {"panel", chart},
                      {"cellsParent", chart + "/Viewport/Cells"},
                      {"cellTemplate", "Templates/ChartCell"},
                      {"strip", chart + "/Strip"},
                      {"btnOpen", topBar + "Chart"},
                      {"btnClose", chart + "/Header/Close"},
                      {"btnExport", chart + "/Header/Export"},
                      {"txtNotice", chart + "/Notice"},
                      {"otherPanels", {listener}}};
    Json listenerView = {{"type", "ListenerView"},
                         {"panel", listener},
                         {"btnOpen", topBar + "Listen"},
                         {"btnClose", listener + "/Header/Close"},
                         {"txtStatus", listener + "/Status"},
                         {"txtNote", listener + "/Note"},
                         {"txtHeard", listener + "/Heard"},
                         {"txtCents", listener + "/Cents"},
                         {"imgFingering", listener + "/Fingering"},
                         {"needle", listener + "/Meter/Needle"},
                         {"meter", listener + "/Meter"},
                         {"referenceButtons",
                          {listener + "/Reference/A440", listener + "/Reference/A442", listener + "/Reference/A415"}},
                         {"otherPanels", {chart}}};
    SceneNode controllers("ChartViews");
    controllers.Component(chartView).Component(listenerView);
    return controllers;
}

}  // namespace ChartViews
