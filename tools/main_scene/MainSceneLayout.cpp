#include "tools/main_scene/MainSceneLayout.h"

#include "tools/main_scene/ChartLegend.h"
#include "tools/main_scene/ChartViews.h"
#include "tools/main_scene/FirstStartHint.h"
#include "tools/main_scene/Notices.h"
#include "tools/main_scene/OverblowMark.h"
#include "tools/main_scene/Palette.h"
#include "tools/main_scene/PhotoViewer.h"
#include "tools/main_scene/ScreenAdaptation.h"
#include "tools/main_scene/SettingsPanel.h"
#include "tools/main_scene/Templates.h"
#include "tools/main_scene/Variant3d.h"
#include "tools/main_scene/Widgets.h"

namespace {

using namespace Components;
using namespace Widgets;

// Canvas units of the reference screen.
constexpr double CANVAS_WIDTH = 1080;
constexpr double CANVAS_HEIGHT = 1920;
constexpr double GAP = 16;

// Top bar: a title row and a row of tabs. A notch moves the bar down by 109, which leaves the
// title row clear of an iPhone X's 44 points (127 units).
constexpr double TOP_BAR_HEIGHT = MainSceneLayout::TOP_BAR_HEIGHT;
constexpr double ICON_BUTTON = 120;
constexpr double TITLE_TOP = 20;
constexpr double TAB_TOP = 148;
// Instrument, note names, piano and the switch to the other variant.
constexpr double TAB_WIDTHS[] = {284, 300, 196, 204};
constexpr double TabLeft(int i) { return i == 0 ? 0 : TabLeft(i - 1) + TAB_WIDTHS[i - 1] + GAP; }
constexpr double TAB_HEIGHT = 120;

// Content, below the bar: the picture column on the left, the information column on the right.
constexpr double COLUMN_TOP = 24;
constexpr double PICTURE_COLUMN_WIDTH = 380;
constexpr double PICTURE_HEIGHT = 1560;
// The pictures are drawn at 1 / FLUTE_SCALE of their size under a holder at that scale, which
// ObjectsAligner squeezes a little in height for a notch (0.62) and sets to it for 18:9 (0.6).
constexpr double FLUTE_SCALE = 0.6;
// The picture fits the room between the bar and the banner's room (smaller on 16:9, tablets
// and landscape screens, whole on taller phones).
constexpr int PICTURE_PADDING =
    static_cast<int>(TOP_BAR_HEIGHT + COLUMN_TOP + MARGIN + ScreenAdaptation::AD_ROOM_HEIGHT);
constexpr double INFO_LEFT = MARGIN + PICTURE_COLUMN_WIDTH + MARGIN;
constexpr double INFO_WIDTH = CANVAS_WIDTH - INFO_LEFT - MARGIN;
// The staff card leaves room under the column for the chart's legend above the toolbox.
constexpr double STAFF_CARD_HEIGHT = 560;
constexpr double STAFF_SCALE = 1.6;  // the staff pictures are 290 x 340
constexpr double NOTE_CARD_TOP = STAFF_CARD_HEIGHT + 20;
constexpr double NOTE_CARD_HEIGHT = 170;
constexpr double VARIANTS_TOP = NOTE_CARD_TOP + NOTE_CARD_HEIGHT + 24;
constexpr double VARIANTS_HEIGHT = 140;
constexpr double VARIANT_BUTTON = 136;  // 120 or more where the column is drawn smaller
constexpr double INFO_HEIGHT = VARIANTS_TOP + VARIANTS_HEIGHT;
constexpr double LEGEND_GAP = 16;  // between the information column and the legend below it

// Landscape: the content (1080 wide) grows about its top centre and is a row of three columns,
// the picture, the information and, right of them, the side column: the legend at its top and
// below it the toolbox on the widest screens (or the note's card and the variants while the
// piano is shown on 16:9); the row is centred on the screen.
constexpr double LANDSCAPE_SCALE = 1.15;
constexpr double SIDE_COLUMN_LEFT = INFO_LEFT + INFO_WIDTH + MARGIN;
constexpr double LANDSCAPE_ROW_WIDTH = SIDE_COLUMN_LEFT + INFO_WIDTH + MARGIN;
constexpr double LANDSCAPE_SHIFT_X = -(LANDSCAPE_ROW_WIDTH - CANVAS_WIDTH) / 2 * LANDSCAPE_SCALE;
// Where a point of the content at `x` (from its left edge) is in landscape, against the centre.
constexpr double InLandscape(double x) { return LANDSCAPE_SHIFT_X + (x - CANVAS_WIDTH / 2) * LANDSCAPE_SCALE; }
// Canvas units below the content's top of a point at `y` below it, in landscape.
constexpr double LandscapeDrop(double y) { return y * LANDSCAPE_SCALE; }
// The top of the side column's room below the legend.
constexpr double BELOW_SIDE_LEGEND = COLUMN_TOP + ChartLegend::HEIGHT + MARGIN;

// The toolbox (previous, play and next), centred under the information column just above the
// banner's room, inside a band along the bottom whose centre it starts from; on phones held
// sideways it stands in the side column, in the middle of the room below the legend.
constexpr double STEP_BUTTON = 180;
constexpr double PLAY_BUTTON = 224;
constexpr double STEP_BUTTON_OFFSET = 216;
constexpr double TOOLBOX_WIDTH = 2 * STEP_BUTTON_OFFSET + STEP_BUTTON;
constexpr double TOOLBOX_CENTRE_FROM_BOTTOM = ScreenAdaptation::AD_ROOM_HEIGHT + MARGIN + PLAY_BUTTON / 2;
constexpr double CONTROLS_BAND_HEIGHT = 2 * TOOLBOX_CENTRE_FROM_BOTTOM;
constexpr double TOOLBOX_X = INFO_LEFT + INFO_WIDTH / 2 - CANVAS_WIDTH / 2;
// In landscape the band moves with the information column, so that the toolbox stays under it.
constexpr double CONTROLS_LANDSCAPE_X = InLandscape(INFO_LEFT + INFO_WIDTH / 2) - TOOLBOX_X;
// The wide screens' place, a local position against the band's pivot on its bottom edge (so
// its y is the height above the safe room's foot).
constexpr double TOOLBOX_WIDE_X = InLandscape(SIDE_COLUMN_LEFT + INFO_WIDTH / 2) - CONTROLS_LANDSCAPE_X;
constexpr double TOOLBOX_WIDE_Y =
    CANVAS_HEIGHT - (TOP_BAR_HEIGHT + LandscapeDrop((BELOW_SIDE_LEGEND + COLUMN_TOP + INFO_HEIGHT) / 2));

// Piano arrangement: the panel along the bottom; the photo (drawn 150 x 800) in the picture column
// with the play button under it, kept where it is on the reference screen above the panel; on
// taller screens the photo grows into the height between (up to PHOTO_MAX_SCALE).
constexpr double PIANO_TOOLBAR_HEIGHT = 140;
constexpr double PIANO_PANEL_HEIGHT = PIANO_TOOLBAR_HEIGHT + 400 + 12;
// The information column fits above the keyboard panel, which a bottom inset lifts (a phone
// with a home bar held sideways); it is whole on every screen without one. Its room is counted
// for the landscape scale of the content around it: the room left on the reference height,
// less the column's top, shrunk by that scale.
constexpr double INFO_TO_PANEL = 14;
constexpr double INFO_ROOM = CANVAS_HEIGHT - (TOP_BAR_HEIGHT + PIANO_PANEL_HEIGHT + INFO_TO_PANEL);
constexpr int INFO_PADDING = static_cast<int>(CANVAS_HEIGHT - (INFO_ROOM / LANDSCAPE_SCALE - COLUMN_TOP));
// The photo is drawn 142.5 wide in a wider touch area, which stays wide enough where it shrinks.
constexpr double PHOTO_BUTTON_WIDTH = 220;
constexpr double PHOTO_HEIGHT = 760;
constexpr double PHOTO_TO_PLAY = 26;
constexpr double PHOTO_MAX_SCALE = 1.6;
constexpr double PICTURE_COLUMN_CENTRE_X = MARGIN + PICTURE_COLUMN_WIDTH / 2;
constexpr double PHOTO_FOOT = TOP_BAR_HEIGHT + COLUMN_TOP + PHOTO_HEIGHT;  // on the reference screen
constexpr double PLAY_UNDER_PHOTO_TOP = PHOTO_FOOT + PHOTO_TO_PLAY;
// Against the toolbox's centre, where the play button normally is: the controller's place for
// it under the unscaled photo on the reference screen, which its own rule (HangUnder) then
// keeps under the photo wherever the photo is and however large.
constexpr double PLAY_UNDER_PHOTO_X = PICTURE_COLUMN_CENTRE_X - CANVAS_WIDTH / 2 - TOOLBOX_X;
constexpr double PLAY_UNDER_PHOTO_Y =
    (CANVAS_HEIGHT - PLAY_UNDER_PHOTO_TOP - PLAY_BUTTON / 2) - TOOLBOX_CENTRE_FROM_BOTTOM;
// The photo's room ends above the play button's place; a notch (the bar 109 lower) leaves it
// that much lower, so the room is counted as if there were one.
constexpr double NOTCH_DROP = 109;
constexpr int PHOTO_PADDING = static_cast<int>((CANVAS_HEIGHT - PLAY_UNDER_PHOTO_TOP) + PHOTO_TO_PLAY +
                                               (TOP_BAR_HEIGHT + COLUMN_TOP) + NOTCH_DROP);
// With the panel turned aside the photo's room reaches down to the play button above the
// bottom margin.
constexpr int TURNED_PHOTO_PADDING =
    static_cast<int>(TOP_BAR_HEIGHT + COLUMN_TOP + PHOTO_TO_PLAY + PLAY_BUTTON + MARGIN);
// The turned panel hangs a gap below the top bar's bottom edge at the room's right edge and
// ends a gap above the room's foot.
constexpr int TURNED_PANEL_MARGIN = static_cast<int>(TOP_BAR_HEIGHT + 2 * GAP);

// The app's page in the store, which the rating prompt's "rate" opens.
constexpr const char* STORE_URL = "https://play.google.com/store/apps/details?id=app.sorvane";

// Picker pages: cards of list entries.
constexpr double PAGE_CARD_WIDTH = 1000;
constexpr double PAGE_LIST_TOP = 150;
constexpr double PAGE_LIST_SPACING = 10;

// The logo's top on the reference screen, below the picture in the bottom left corner.
constexpr double LOGO_TOP = CANVAS_HEIGHT - 24 - 120;
// The 3D variant's viewpoint label, under the panorama button.
constexpr double CAMERA_LABEL_TOP = TOP_BAR_HEIGHT + Variant3d::LABEL_TOP;

using ScreenAdaptation::TOP_BAR;
constexpr const char* SAFE = "Canvas/Safe";
constexpr const char* CONTENT = "Canvas/Safe/Content";
constexpr const char* INSTRUMENT = "Canvas/Safe/Content/BtnFlute";
constexpr const char* PICTURES = "Canvas/Safe/Content/BtnFlute/Pictures";
constexpr const char* INFO = "Canvas/Safe/Content/Info";
constexpr const char* TOOLBOX = "Canvas/Safe/Controls/Toolbox";
constexpr const char* PIANO = "Canvas/Safe/Piano";
constexpr const char* PHOTO = "Canvas/Safe/Piano/BtnImgPhoto";
constexpr const char* PIANO_PANEL = "Canvas/Safe/Piano/Panel";
constexpr const char* PLAY_PLACE_3D = "Canvas/Safe/Piano/PlayPlace3D";

Json Position(double x, double y) { return Json::array({x, y}); }

// The signs and the magnifier read upright on the panel turned on its side too.
Json Upright() { return {{"type", "StaysUpright"}}; }

// What opens over the chart: the pages, the settings and the views.
std::vector<std::string> CoversOfTheChart() {
    const std::string safe = SAFE;
    return {safe + "/FingeringPage", safe + "/NamingPage", SettingsPanel::PATH, safe + "/ChartView",
            safe + "/ListenerView"};
}

// What the first start's hint waits for: the chart in sight (and there being a chart to turn).
std::vector<std::string> HintCovers() {
    std::vector<std::string> covers = CoversOfTheChart();
    covers.push_back(std::string(SAFE) + "/DataError");
    return covers;
}

// An icon button of the top bar in the light accent while the view it opens (`view`) is open:
// its ink glyph stays readable on it.
Json OpenIcon(const std::string& view) {
    return {{"type", "TabHighlight"}, {"_page", view}, {"_openColor", Palette::PrimaryLight}};
}

// A tab of the top bar: a light pill with its label, in the accent colour while what it opens
// (`opens`) is open; a page tab carries, as its child 0, the triangle that points down at its
// open page.
SceneNode Tab(const std::string& name, int slot, const std::string& phrase, const std::string& english,
              bool pointsAtPage, const std::string& opens, const std::vector<std::string>& coveredBy = {}) {
    const std::string path = "Canvas/TopBar/Inner/Tabs/" + name;
    SceneNode tab(name);
    tab.Rect(Placement::TopLeft(TabLeft(slot), 0, TAB_WIDTHS[slot], TAB_HEIGHT))
        .Component(Image(Sprite("Button_Rounded"), "", true))
        .Component(Button())
        .Component(
            {{"type", "TabHighlight"}, {"_page", opens}, {"_label", path + "/Label"}, {"_coveredBy", coveredBy}});
    if (pointsAtPage) {
        SceneNode triangle("Triangle");
        triangle.Rect({{0.5, 0}, {0.5, 0}, {0.5, 0.5}, {0, -14}, {52, 52}})
            .Component(Image(Sprite("Icon_PageTriangle")));
        tab.Child(std::move(triangle));
    }
    tab.Child(PhraseLabel("Label", Placement::Fill(8), phrase, english, 38, Align::MiddleCenter, Palette::Ink, true));
    return tab;
}

// The slot of the tab that switches to the other variant, on the bar's inner row.
Placement VariantTab() { return Placement::TopLeft(MARGIN + TabLeft(3), TAB_TOP, TAB_WIDTHS[3], TAB_HEIGHT); }

SceneNode LongPress(const std::string& name, const Placement& where, const std::string& sprite) {
    SceneNode button(name);
    button.Rect(where).Component(Image(Sprite(sprite), "", true)).Component({{"type", "LongPressButton"}});
    return button;
}

}  // namespace

MainSceneLayout::MainSceneLayout(const InstrumentViews& instruments, Data data)
    : instruments(instruments), data(std::move(data)) {}

Variant3d::PianoRoom MainSceneLayout::PianoIn3d() {
    return {PIANO_PANEL, std::string(TOOLBOX) + "/Play", PLAY_PLACE_3D};
}

std::vector<SceneNode> MainSceneLayout::Build() const {
    // The variant marker first: the others read it as they are created.
    const std::string legend = std::string(CONTENT) + "/Legend";
    return {Variant3d::Marker(std::string(SAFE) + "/Logo", ScreenAdaptation::LogoInCorner(), PianoIn3d(),
                              ChartLegend::Markers(legend, "Marker"), ChartLegend::Markers(legend, "Marker3D")),
            Camera(),
            Canvas(),
            Main(),
            ChartViews::Controllers("Canvas/TopBar/Inner/"),
            SettingsPanel::Menu(),
            PhotoViewer::Viewer(PHOTO, PIANO_PANEL)};
}

SceneNode MainSceneLayout::Camera() const {
    SceneNode camera("MainCamera");
    camera.Tag("MainCamera")
        .Component({{"type", "Camera"},
                    {"orthographic", true},
                    {"backgroundColor", Palette::Background},
                    // Every layer but the 3D view's and the photo viewer's.
                    {"cullingMask", 0xFFFFFFFFLL & ~(1LL << Variant3d::LAYER) & ~(1LL << PhotoViewer::LAYER)}});
    return camera;
}

SceneNode MainSceneLayout::Canvas() const {
    // The background in two parts: the picture column's ("BackgroundLeft", where the 3D view
    // shows in the 3D variant) and the rest, split where the information column begins,
    // wherever the layout puts it. The picture's gradient runs from top to bottom only, so the
    // parts meet without a seam.
    const double split = INFO_LEFT - MARGIN / 2;
    SceneNode background("Background");
    background.Rect({{0.5, 0}, {1, 1}, {1, 0.5}, {0, 0}, {CANVAS_WIDTH / 2 - split, 0}})
        .Component(Image(Sprite("Background")))
        .Component(ScreenAdaptation::ReachTo(INFO, MARGIN / 2, true));
    SceneNode backgroundLeft("BackgroundLeft");
    backgroundLeft.Rect({{0, 0}, {0.5, 1}, {0, 0.5}, {0, 0}, {split - CANVAS_WIDTH / 2, 0}})
        .Component(Image(Sprite("Background")))
        .Component(ScreenAdaptation::ReachTo(INFO, MARGIN / 2));
    SceneNode canvas("Canvas");
    canvas.Component({{"type", "RectTransform"}})
        .Component({{"type", "Canvas"}, {"referenceResolution", {CANVAS_WIDTH, CANVAS_HEIGHT}}, {"screenMatchMode", 1}})
        .Child(std::move(background))
        .Child(std::move(backgroundLeft))
        // The 3D view ends at the split too.
        .Child(Variant3d::View(TOP_BAR_HEIGHT, split, TOP_BAR, PianoIn3d())
                   .Component(ScreenAdaptation::ReachTo(INFO, MARGIN / 2)))
        .Child(Safe())
        // Last, so that the bar and its page triangles are drawn over the pages; the 3D
        // variant's part of the bar over the bar.
        .Child(TopBar())
        .Child(Variant3d::TopBar3d(TOP_BAR_HEIGHT, CANVAS_WIDTH, VariantTab()))
        .Child(Notices::Toast());
    return canvas;
}

SceneNode MainSceneLayout::Safe() const {
    SceneNode safe("Safe");
    safe.Rect(Placement::Centred({0, 0}, {CANVAS_WIDTH, CANVAS_HEIGHT}))
        .Component(ScreenAdaptation::SafeArea())
        .Child(Content())
        .Child(Controls())
        .Child(ScreenAdaptation::Logo(LOGO_TOP))
        .Child(ScreenAdaptation::AdRoom())
        .Child(Variant3d::CameraPositionLabel(CAMERA_LABEL_TOP))
        .Child(Variant3d::Caption(INFO_LEFT - MARGIN / 2))
        .Child(Piano())
        // Under the picker pages, which the top bar opens over them.
        .Child(ChartViews::ChartPanel(TOP_BAR_HEIGHT))
        .Child(ChartViews::ListenerPanel(TOP_BAR_HEIGHT))
        // Each page is titled with its tab's own words.
        .Child(Page("FingeringPage", "TabInstrument", "Instrument", data.instrumentCount,
                    "Canvas/TopBar/Inner/Tabs/Fingering/Triangle"))
        .Child(
            Page("NamingPage", "TabNaming", "Note names", data.namingCount, "Canvas/TopBar/Inner/Tabs/Naming/Triangle"))
        .Child(SettingsPanel(data.languages).Panel())
        .Child(DataError());
    return safe;
}

SceneNode MainSceneLayout::TopBar() const {
    // The label shrinks towards its left edge where a language asks for it (ObjectsAligner),
    // and a long name is drawn smaller to stay on the row.
    Json name = Text("", 54, Align::MiddleLeft, Palette::Ink, true);
    name["bestFit"] = true;
    SceneNode title("Title");
    title.Rect(Placement::TopBand(TITLE_TOP, ICON_BUTTON, MARGIN, MARGIN + 4 * (ICON_BUTTON + GAP)))
        .Component(Fill(Palette::Clear, true))
        .Component(Button())
        .Child(SceneNode("Label").Rect({{0, 0}, {1, 1}, {0, 0.5}, {0, 0}, {0, 0}}).Component(name));
    SceneNode tabs("Tabs");
    tabs.Rect({{0.5, 1}, {0.5, 1}, {0.5, 1}, {0, -TAB_TOP}, {CANVAS_WIDTH - 2 * MARGIN, TAB_HEIGHT}})
        .Child(Tab("Fingering", 0, "TabInstrument", "Instrument", true, std::string(SAFE) + "/FingeringPage"))
        .Child(Tab("Naming", 1, "TabNaming", "Note names", true, std::string(SAFE) + "/NamingPage"))
        // The views cover the piano: its tab is lit only while it is in sight.
        .Child(Tab("Piano", 2, "TabPiano", "Piano", false, PIANO,
                   {std::string(SAFE) + "/ChartView", std::string(SAFE) + "/ListenerView", PhotoViewer::STAGE}));
    // The bar spans the screen; what is on it keeps to the content's 1080 units.
    SceneNode inner("Inner");
    inner.Rect({{0.5, 0}, {0.5, 1}, {0.5, 0.5}, {0, 0}, {CANVAS_WIDTH, 0}})
        .Child(std::move(title))
        .Child(IconButton("Settings",
                          Placement::TopRight(MARGIN + ICON_BUTTON + GAP, TITLE_TOP, ICON_BUTTON, ICON_BUTTON),
                          "Icon_Settings")
                   .Child(SettingsPanel::Pointer()))
        .Child(PictureButton("Video", Placement::TopRight(MARGIN, TITLE_TOP, ICON_BUTTON, ICON_BUTTON), "Icon_Video"))
        .Child(ChartViews::ListenButton(MARGIN + 2 * (ICON_BUTTON + GAP), TITLE_TOP, ICON_BUTTON)
                   .Component(OpenIcon(std::string(SAFE) + "/ListenerView")))
        .Child(ChartViews::ChartButton(MARGIN + 3 * (ICON_BUTTON + GAP), TITLE_TOP, ICON_BUTTON)
                   .Component(OpenIcon(std::string(SAFE) + "/ChartView")))
        .Child(std::move(tabs))
        .Child(Variant3d::TopBar2d(VariantTab()));
    // The bar's colour reaches above it, behind a notch, when the bar moves down for one.
    SceneNode backdrop("Backdrop");
    backdrop.Rect({{0, 1}, {1, 1}, {0.5, 0}, {0, 0}, {0, 400}}).Component(Fill(Palette::Surface));
    SceneNode bar("TopBar");
    bar.Rect(Placement::TopBand(0, TOP_BAR_HEIGHT))
        .Component(Image(Sprite("Panel_Bar"), "", true))
        .Child(std::move(backdrop))
        .Child(std::move(inner));
    return bar;
}

SceneNode MainSceneLayout::Content() const {
    // The pictures hang from the holder's top edge, at the column's top.
    SceneNode pictures("Pictures");
    pictures.Rect(Placement{
        {0.5, 1}, {0.5, 1}, {0.5, 1}, {0, 0}, {PICTURE_COLUMN_WIDTH / FLUTE_SCALE, PICTURE_HEIGHT / FLUTE_SCALE}}
                      .Scaled(FLUTE_SCALE));
    for (SceneNode& p : instruments.Pictures(data.shownFlute)) pictures.Child(std::move(p));
    // The column is the picture's touch area; it shrinks about its top centre when the room
    // above the banner is lower than the picture.
    SceneNode picture("BtnFlute");
    picture
        .Rect(
            {{0, 1}, {0, 1}, {0.5, 1}, {PICTURE_COLUMN_CENTRE_X, -COLUMN_TOP}, {PICTURE_COLUMN_WIDTH, PICTURE_HEIGHT}})
        .Component(Fill(Palette::Clear, true))
        .Component(Button())
        .Component(ScreenAdaptation::FitHeight(SAFE, PICTURE_PADDING))
        .Child(std::move(pictures))
        // Over the head of the instrument, above the highest hole of every instrument and below
        // the overblow mark: clear of the logo and the banner at the column's foot.
        .Child(FirstStartHint::Node(Placement::TopLeft(16, 160, PICTURE_COLUMN_WIDTH - 32, 200),
                                    std::string(INSTRUMENT) + "/TurnHint", INSTRUMENT, HintCovers()));

    // The chart below the bar, 1080 wide, its top at the bar's bottom edge wherever the bar is.
    SceneNode content("Content");
    content.Rect({{0.5, 1}, {0.5, 1}, {0.5, 1}, {0, -TOP_BAR_HEIGHT}, {CANVAS_WIDTH, COLUMN_TOP + PICTURE_HEIGHT}})
        .Component(ScreenAdaptation::AttachBelow(TOP_BAR))
        .Component(ScreenAdaptation::LandscapeScale(LANDSCAPE_SCALE))
        .Component(ScreenAdaptation::LandscapeX(LANDSCAPE_SHIFT_X))
        .Child(std::move(picture))
        .Child(Info())
        // At the top of the picture column, left of the instrument (and of the photo).
        .Child(OverblowMark::Node(Placement::TopLeft(MARGIN, COLUMN_TOP + 8, 100, 140),
                                  std::string(CONTENT) + "/Overblow"))
        .Child(ChartLegend::Numbers(std::string(CONTENT) + "/HoleNumbers"))
        // In the room under the information column, above the buttons; in landscape at the top
        // of the side column (local positions against the content's top centre).
        .Child(ChartLegend::Legend(Placement::TopLeft(INFO_LEFT, COLUMN_TOP + INFO_HEIGHT + LEGEND_GAP, INFO_WIDTH,
                                                      ChartLegend::HEIGHT),
                                   std::string(CONTENT) + "/Legend", std::string(CONTENT) + "/HoleNumbers",
                                   std::string(SAFE) + "/DataError")
                   .Component(ScreenAdaptation::LandscapePlace({SIDE_COLUMN_LEFT - CANVAS_WIDTH / 2, -COLUMN_TOP})));
    return content;
}

SceneNode MainSceneLayout::Controls() const {
    auto centred = [](double x, double side) { return Placement::Centred({x, 0}, {side, side}); };
    SceneNode toolbox("Toolbox");
    toolbox.Rect(Placement::Centred({TOOLBOX_X, 0}, {TOOLBOX_WIDTH, PLAY_BUTTON}))
        .Component(ScreenAdaptation::ToolboxAligner({TOOLBOX_WIDE_X, TOOLBOX_WIDE_Y}))
        .Component(ScreenAdaptation::ToolboxReturn({TOOLBOX_WIDE_X, TOOLBOX_WIDE_Y}))
        .Child(LongPress("Previous", centred(-STEP_BUTTON_OFFSET, STEP_BUTTON), "Icon_PreviousNote"))
        .Child(PictureButton("Play", centred(0, PLAY_BUTTON), "Icon_Play")
                   .Component(ScreenAdaptation::HangUnder(PHOTO, PIANO, PHOTO_TO_PLAY)))
        .Child(LongPress("Next", centred(STEP_BUTTON_OFFSET, STEP_BUTTON), "Icon_NextNote"));
    // Along the bottom; the toolbox sits at its centre, so that its local position does not
    // depend on the screen's size.
    SceneNode controls("Controls");
    controls.Rect(Placement::BottomBand(0, CONTROLS_BAND_HEIGHT))
        .Component(ScreenAdaptation::LandscapeX(CONTROLS_LANDSCAPE_X))
        .Child(std::move(toolbox));
    return controls;
}

SceneNode MainSceneLayout::Info() const {
    SceneNode notes("Notes");
    notes.Rect(Placement::Fill());
    for (const std::string& name : data.staffNames)
        notes.Child(SceneNode(name)
                        .Inactive()
                        .Rect(Placement::Centred({0, 0}, {290 * STAFF_SCALE, 340 * STAFF_SCALE}))
                        .Component(Image("Sprites/Staff/" + name, "", false, true)));
    SceneNode staff("Staff");
    staff.Rect(Placement::TopLeft(0, 0, INFO_WIDTH, STAFF_CARD_HEIGHT))
        .Component(Image(Sprite("Panel_Background"), "", true))
        .Component(Button())
        .Child(std::move(notes));

    SceneNode note("Note");
    note.Rect(Placement::TopLeft(0, NOTE_CARD_TOP, INFO_WIDTH, NOTE_CARD_HEIGHT))
        .Component(Image(Sprite("Button_Rounded"), "", true))
        .Component(Button())
        .Child(SceneNode("Label")
                   .Rect(Placement::Fill(10))
                   .Component(Text("", 104, Align::MiddleCenter, Palette::Ink, true)));

    SceneNode variants("Variants");
    variants.Inactive()
        .Rect(Placement::TopLeft(0, VARIANTS_TOP, INFO_WIDTH, VARIANTS_HEIGHT))
        .Child(PictureButton("Previous", {{0, 0.5}, {0, 0.5}, {0, 0.5}, {0, 0}, {VARIANT_BUTTON, VARIANT_BUTTON}},
                             "Icon_VariantPrevious"))
        .Child(
            SceneNode("Label").Rect(Placement::Fill()).Component(Text("", 46, Align::MiddleCenter, Palette::Ink, true)))
        .Child(PictureButton("Next", {{1, 0.5}, {1, 0.5}, {1, 0.5}, {0, 0}, {VARIANT_BUTTON, VARIANT_BUTTON}},
                             "Icon_VariantNext"));

    // With the keyboard shown on 16:9 landscape screens the note's card and the variants stand
    // beside the staff card, in the side column, where the legend is while the piano is hidden
    // (local positions against the column's top left corner).
    const double beside = SIDE_COLUMN_LEFT - INFO_LEFT;
    SceneNode info("Info");
    info.Rect(Placement::TopLeft(INFO_LEFT, COLUMN_TOP, INFO_WIDTH, INFO_HEIGHT))
        .Component(ScreenAdaptation::FitHeight(SAFE, INFO_PADDING))
        .Component(ScreenAdaptation::ToolboxPianoAligner(PIANO, std::string(INFO) + "/Note", {beside, 0},
                                                         std::string(INFO) + "/Variants",
                                                         {beside, -(NOTE_CARD_HEIGHT + 24)}))
        .Child(std::move(staff))
        .Child(std::move(note))
        .Child(std::move(variants));
    return info;
}

SceneNode MainSceneLayout::Piano() const {
    // The photo takes the picture's place: the column's centre, hanging from the bar's bottom
    // edge, placed against the canvas centre as the content is.
    const double photoX = PICTURE_COLUMN_CENTRE_X - CANVAS_WIDTH / 2;
    Json belowBar = ScreenAdaptation::AttachBelow(TOP_BAR);
    belowBar["_margin"] = -COLUMN_TOP;
    SceneNode photo("BtnImgPhoto");
    photo
        .Rect({{0.5, 1},
               {0.5, 1},
               {0.5, 0},
               {photoX, -(TOP_BAR_HEIGHT + COLUMN_TOP)},
               {PHOTO_BUTTON_WIDTH, PHOTO_HEIGHT},
               180})
        .Component(Fill(Palette::Clear, true))
        .Component(Button())
        .Component(belowBar)
        .Component(ScreenAdaptation::PaddingWhenTurned(TURNED_PHOTO_PADDING))
        .Component(ScreenAdaptation::FitHeight(SAFE, PHOTO_PADDING, PHOTO_MAX_SCALE))
        // In the picture column's landscape place.
        .Component(ScreenAdaptation::LandscapeX(InLandscape(PICTURE_COLUMN_CENTRE_X)))
        // The photos are drawn mouthpiece up, like the instrument art.
        .Child(
            SceneNode("Picture").Rect(Placement::Fill().Turned(180)).Component(Image("", Palette::White, false, true)));
    // In the 3D variant the play button hangs from where the photo's foot is on the reference
    // screen, in the picture column (under the middle of the 3D view on landscape screens).
    const std::string playPlace = PLAY_PLACE_3D;
    SceneNode piano("Piano");
    piano.Inactive()
        .Rect(Placement::Fill())
        .Child(std::move(photo))
        .Child(Variant3d::PlayPlace(playPlace.substr(playPlace.rfind('/') + 1),
                                    {{0.5, 1}, {0.5, 1}, {0.5, 1}, {photoX, -PHOTO_FOOT}, {PLAY_BUTTON, 0}}))
        .Child(PianoPanel());
    return piano;
}

SceneNode MainSceneLayout::PianoPanel() const {
    auto sign = [](const std::string& name, const Placement& where, const std::string& glyph) {
        SceneNode button(name);
        button.Rect(where)
            .Component(Image(Sprite("Button_Circle"), "", true))
            .Component(Button())
            .Child(SceneNode("Label")
                       .Rect(Placement::Fill())
                       .Component(Text(glyph, 64, Align::MiddleCenter, Palette::Ink, true))
                       .Component(Upright()));
        return button;
    };
    const double button = ICON_BUTTON, buttonTop = (PIANO_TOOLBAR_HEIGHT - button) / 2;
    SceneNode strip("Strip");
    // As tall as the buttons beside it: a finger slides the keys along it.
    strip.Rect(Placement::TopBand(buttonTop, button, MARGIN + 2 * (button + GAP), MARGIN + button + GAP))
        .Component(Fill(Palette::Track, true))
        .Component({{"type", "ScrollStrip"},
                    {"content", std::string(PIANO_PANEL) + "/Viewport/Keys"},
                    {"viewport", std::string(PIANO_PANEL) + "/Viewport"},
                    // The wheel anywhere over the panel; the hint only while there is more to see.
                    {"wheelStep", 120},
                    {"wheelArea", PIANO_PANEL},
                    {"hint", std::string(PIANO_PANEL) + "/Strip/Hint"}})
        .Child(PhraseLabel("Hint", Placement::Fill(8), "PianoScrollHint", "\u25C2  Slide here to see more keys  \u25B8",
                           30, Align::MiddleCenter, Palette::Muted, false));
    SceneNode keys("Keys");
    keys.Rect(Placement::Fill()).Component(HorizontalRow(4));
    SceneNode viewport("Viewport");
    viewport
        .Rect(Placement::BottomBand(PIANO_PANEL_HEIGHT - PIANO_TOOLBAR_HEIGHT - Templates::WHITE_KEY_HEIGHT,
                                    Templates::WHITE_KEY_HEIGHT))
        // The keys show, and sound, only inside it; a slide over them scrolls them too, once it
        // has gone far enough not to be a press.
        .Component({{"type", "RectMask"}})
        .Component({{"type", "ScrollStrip"},
                    {"content", std::string(PIANO_PANEL) + "/Viewport/Keys"},
                    {"viewport", std::string(PIANO_PANEL) + "/Viewport"},
                    {"dragThreshold", 24}})
        .Child(std::move(keys));
    SceneNode panel("Panel");
    // Turned a quarter turn clockwise its top edge (the buttons' row) is at the room's right
    // edge, the keys point left, the lowest at the top; its top left corner is the pivot.
    panel.Rect(Placement::BottomBand(0, PIANO_PANEL_HEIGHT))
        .Component(Fill(Palette::Surface, true))
        .Component(ScreenAdaptation::TurnAside({1, 1}, {0, 1}, {0, -(TOP_BAR_HEIGHT + GAP)}, -90,
                                               std::string(PIANO_PANEL) + "/TurnedLength",
                                               std::string(PIANO_PANEL) + "/Skirt"))
        .Component({{"type", "PianoKeyFocus"}, {"strip", std::string(PIANO_PANEL) + "/Strip"}})
        // The panel's colour reaches the screen's edges behind the safe area's insets.
        .Child(ScreenAdaptation::Skirt(Palette::Surface))
        .Child(ScreenAdaptation::TurnedLength(PIANO_PANEL, SAFE, TURNED_PANEL_MARGIN))
        .Child(SceneNode("Edge").Rect(Placement::TopBand(0, 3)).Component(Fill(Palette::Line)))
        // The magnifier first, under the photo's column, then the keyboard's range.
        .Child(PhotoViewer::ZoomButton(Placement::TopLeft(MARGIN, buttonTop, button, button)).Component(Upright()))
        .Child(sign("Minus", Placement::TopLeft(MARGIN + button + GAP, buttonTop, button, button), "\u2212"))
        .Child(std::move(strip))
        .Child(sign("Plus", Placement::TopRight(MARGIN, buttonTop, button, button), "+"))
        .Child(std::move(viewport));
    return panel;
}

SceneNode MainSceneLayout::Page(const std::string& name, const std::string& titlePhrase, const std::string& title,
                                int entries, const std::string& triangle) const {
    const double listHeight = entries * Templates::ENTRY_HEIGHT + (entries - 1) * PAGE_LIST_SPACING;
    SceneNode list("List");
    list.Rect(Placement::TopBand(PAGE_LIST_TOP, listHeight, 40, 40))
        .Component({{"type", "ToggleGroup"}, {"allowSwitchOff", false}})
        .Component(VerticalList(PAGE_LIST_SPACING));
    SceneNode card("Card");
    card.Rect({{0.5, 1}, {0.5, 1}, {0.5, 1}, {0, -32}, {PAGE_CARD_WIDTH, PAGE_LIST_TOP + listHeight + 48}})
        .Component(Image(Sprite("Panel_Background"), "", true))
        .Child(PhraseLabel("Title", Placement::TopBand(36, 84, 56, 160), titlePhrase, title, 48, Align::MiddleLeft,
                           Palette::Ink, true))
        .Child(PictureButton("Close", Placement::TopRight(28, 24, ICON_BUTTON, ICON_BUTTON), "Icon_Close"))
        .Child(std::move(list));
    SceneNode page(name);
    // Over everything below the top bar, so that the bar's buttons still open and close the pages.
    page.Inactive()
        .Rect({{0, 0}, {1, 1}, {0.5, 1}, {0, -TOP_BAR_HEIGHT}, {0, -TOP_BAR_HEIGHT}})
        .Component(Fill(Palette::Clear, true))
        .Component(ScreenAdaptation::FillBelow(TOP_BAR))
        // A tap on the dimmed screen around the card closes the page.
        .Component({{"type", "BackdropButton"}})
        // The page's triangle on the top bar shows while the page is open.
        .Component({{"type", "LinkIsActive"}, {"_linkedObject", triangle}})
        // The dimming reaches the screen's edges, behind the safe area's insets too.
        .Child(ScreenAdaptation::Skirt(Palette::Dimmer))
        .Child(std::move(card));
    return page;
}

SceneNode MainSceneLayout::DataError() const {
    SceneNode error("DataError");
    error.Inactive()
        .Rect(Placement::Centred({0, 0}, {900, 420}))
        .Component(Image(Sprite("Panel_Background")))
        .Child(PhraseLabel("Label", Placement::Fill(56), "DataErrorMessage",
                           "The fingering chart could not be loaded. Please reinstall the app.", 46,
                           Align::MiddleCenter, Palette::Ink, false, true));
    return error;
}

SceneNode MainSceneLayout::Main() const {
    const std::string bar = "Canvas/TopBar/Inner/";
    const std::string tabs = bar + "Tabs/";
    const std::string info = INFO;
    const std::string toolbox = TOOLBOX;
    const std::string safe = SAFE;
    const std::string piano = PIANO;
    const std::string picture = instruments.PicturePath(data.shownFlute, PICTURES);
    Json controller = {{"type", "MainSceneController"},
                       {"flutesFingeringPrefab", "Templates/InstrumentEntry"},
                       {"flutesFingeringListParent", safe + "/FingeringPage/Card/List"},
                       {"namingPrefab", "Templates/NamingEntry"},
                       {"namingListParent", safe + "/NamingPage/Card/List"},
                       {"dataErrorMessage", safe + "/DataError"}};
    Json output = {{"type", "OutputController"},
                   {"txtCurrentNote", info + "/Note/Label"},
                   {"holes", instruments.HolePaths(data.shownFlute, PICTURES)},
                   {"imgPhoto", std::string(PHOTO) + "/Picture"},
                   {"variantsPanel", info + "/Variants"},
                   {"txtVariant", info + "/Variants/Label"},
                   {"txnNotesType", bar + "Title/Label"},
                   {"fingeringPage", safe + "/FingeringPage"},
                   {"namingPage", safe + "/NamingPage"},
                   {"staffNotesParent", info + "/Staff/Notes"},
                   {"btnPlayImage", toolbox + "/Play"},
                   {"playButtonImage", Sprite("Icon_Play")},
                   {"stopButtonImage", Sprite("Icon_Stop")},
                   {"textPositionCamera3D", safe + "/" + Variant3d::CAMERA_LABEL},
                   {"flutePhotosFolder", "FlutePhotos/"},
                   {"piano", piano},
                   // The keyboard takes the banner's room and the logo's corner while it is shown.
                   {"toDisablePianoObjects",
                    {INSTRUMENT, toolbox + "/Previous", toolbox + "/Next", safe + "/AdRoom", safe + "/Logo"}},
                   {"toRepositionPianoObjects", {toolbox + "/Play"}},
                   {"objectsPianoPositions", {Position(0, 0)}},
                   {"newObjectsPianoPositions", {Position(PLAY_UNDER_PHOTO_X, PLAY_UNDER_PHOTO_Y)}},
                   {"rectBtnImgPhoto", PHOTO},
                   {"rectFlute", picture},
                   {"instruments", instruments.Entries(PICTURES)}};
    Json input = {{"type", "InputController"},
                  {"btnNaming", {tabs + "Naming"}},
                  {"btnCurrentNote", info + "/Note"},
                  {"btnFingering", {tabs + "Fingering"}},
                  {"btnYouTube", {bar + "Video"}},
                  {"btnPiano", {tabs + "Piano"}},
                  {"btnImgPhoto", PHOTO},
                  {"btnFlute", INSTRUMENT},
                  {"btnPlay", toolbox + "/Play"},
                  {"btnPlayStaff", info + "/Staff"},
                  {"btnNotesType", bar + "Title"},
                  {"btnHideNamingPage", safe + "/NamingPage/Card/Close"},
                  {"btnHideFingeringPage", safe + "/FingeringPage/Card/Close"},
                  {"btnUp", toolbox + "/Next"},
                  {"btnDown", toolbox + "/Previous"},
                  {"btnNextVariant", info + "/Variants/Next"},
                  {"btnPrevVariant", info + "/Variants/Previous"},
                  {"backdropFingeringPage", safe + "/FingeringPage"},
                  {"backdropNamingPage", safe + "/NamingPage"}};
    Json keyboard = {{"type", "KeyboardController"},
                     {"whiteKey", "Templates/WhiteKey"},
                     {"blackKey", "Templates/BlackKey"},
                     {"keysParent", std::string(PIANO_PANEL) + "/Viewport/Keys"},
                     {"btnPlus", std::string(PIANO_PANEL) + "/Plus"},
                     {"btnMinus", std::string(PIANO_PANEL) + "/Minus"},
                     {"keysScroll", std::string(PIANO_PANEL) + "/Viewport"}};
    // The prompt waits while a page, the settings or a view is open; "rate" opens the store's page.
    Json rateBox = {{"type", "RateBox"}, {"minSessionCount", 3},  {"minDaysSinceInstall", 2},
                    {"postponeDays", 5}, {"storeUrl", STORE_URL}, {"waitWhileActive", CoversOfTheChart()}};
    ScreenAdaptation::AlignerTargets aligned{.topBar2D = TOP_BAR,
                                             .topBar3D = Variant3d::TOP_BAR_3D,
                                             .textPositionCamera3D = safe + "/" + Variant3d::CAMERA_LABEL,
                                             .flute = PICTURES,
                                             .velmoraLogo = safe + "/Logo",
                                             .txtVariant = info + "/Variants/Label",
                                             // The label: the button keeps its touch area.
                                             .btnNotesType = bar + "Title/Label"};
    SceneNode main("Main");
    main.Component(controller)
        .Component(output)
        .Component(input)
        .Component(keyboard)
        .Component({{"type", "AnalyticsManager"}})
        .Component(rateBox)
        .Component(ScreenAdaptation::ObjectsAligner(aligned));
    return main;
}
