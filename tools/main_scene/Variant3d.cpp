#include "tools/main_scene/Variant3d.h"

#include "app/fingering_art/InstrumentPicture.h"
#include "engine/core/FileText.h"
#include "engine/core/Tidy.h"
#include "tools/main_scene/Palette.h"
#include "tools/main_scene/ScreenAdaptation.h"
#include "tools/main_scene/Widgets.h"
#include "tools/model_builder/InstrumentModel.h"
#include "tools/model_builder/ModelSet.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Variant3d {

namespace {

using namespace Components;
using namespace Widgets;

constexpr const char* ROOT = "3DInstrument";

// The 3D view's toolbar along its top edge: round buttons, the viewpoint's caption under the
// first one.
constexpr double TOOL_BUTTON = 120;
constexpr double TOOL_GAP = 16;
constexpr double TOOL_TOP = 16;
constexpr double BADGE_BOTTOM = ScreenAdaptation::AD_ROOM_HEIGHT + TOOL_GAP;
static_assert(LABEL_TOP == TOOL_TOP + TOOL_BUTTON + 4, "the viewpoint label sits under the panorama button");
// The caption along the view's foot: the numeral, then the viewpoint's name.
constexpr double CAPTION_HEIGHT = 84;
constexpr double CAPTION_NUMERAL = 84;

// Every model is scaled so that its holes span this height (world units) about the origin.
constexpr double HOLE_SPAN = 0.2;
// ... but none is drawn larger than this many world units per metre (the soprano's scale), so
// that the hands keep one size: the whistle's six holes lie closer together than a recorder's
// eight, and at the hole span's scale its hands would fill the close views.
constexpr double LARGEST_SCALE = 1.6;
// The camera looks at its rig's origin from this far.
constexpr double CAMERA_DISTANCE = 1.2;

// A label drawn smaller where its text does not fit at its size (a long word of a language).
Json BestFit(Json text) {
    text["bestFit"] = true;
    return text;
}

Json Numbers(std::initializer_list<double> values) {
    Json list = Json::array();
    for (double v : values) list.push_back(engine::Tidy(v));
    return list;
}

Json Place(std::initializer_list<double> position, double scale = 1) {
    Json transform = {{"type", "Transform"}, {"localPosition", Numbers(position)}};
    if (scale != 1) transform["localScale"] = Numbers({scale, scale, scale});
    return transform;
}

// A tab that reloads the main scene in the other variant.
SceneNode SwitchTab(const std::string& name, const Placement& where, bool to3D) {
    SceneNode tab(name);
    tab.Rect(where)
        .Component(Image(Sprite("Button_Rounded"), "", true))
        .Component(Button())
        .Component({{"type", "VariantSwitch"}, {"to3D", to3D}})
        .Child(SceneNode("Label")
                   .Rect(Placement::Fill(8))
                   .Component(Text(to3D ? "3D" : "2D", 38, Align::MiddleCenter, Palette::Ink, true)));
    return tab;
}

// Keeps a rectangle anchored at the canvas's top `below` units under the top bar's bottom edge,
// wherever a notch moves the bar.
Json BelowTopBar(double below) {
    Json attach = ScreenAdaptation::AttachBelow(ScreenAdaptation::TOP_BAR);
    attach["_margin"] = -below;
    return attach;
}

Placement ToolSlot(int i) {
    return Placement::TopLeft(TOOL_GAP + i * (TOOL_BUTTON + TOOL_GAP), TOOL_TOP, TOOL_BUTTON, TOOL_BUTTON);
}

// A viewpoint: the rig at `target`, turned down by `pitch` and round by `yaw` degrees (the
// camera looks along the rig's forward axis from behind it), with its field of view, and the
// narrowest view shape (width / height) that still shows the whole width it frames.
struct Viewpoint {
    double x, y, z, pitch, yaw, fov, narrowest;
};

// Seen from the front the player's left hand (above) is on the right. The fields of view frame
// the height of a wide view; the portrait view is a tall, narrow strip, where each viewpoint
// keeps the width it needs (the fingers to their knuckles; the palms may leave the frame). I and
// II keep the mouthpiece in the frame; V and VI look from the side where the forearms run behind
// the instrument, not across the holes.
const std::vector<Viewpoint> VIEWPOINTS = {
    {0, 0.045, 0, 0, 180, 33, 0.38},     // I: front, the whole instrument with both hands
    {0, 0.13, 0, 3, 0, 17, 0.3},         // II: back: the thumbs, the thumb hole and the mouthpiece
    {0, 0.055, 0, 10, 205, 10.5, 0.5},   // III: the left hand close, from its side
    {0, -0.055, 0, 10, 155, 10.5, 0.5},  // IV: the right hand close, from its side
    {0, 0.02, 0, 1, 292, 22, 0.5},       // V: from the side, a little behind: fingers raised above their holes
    {0, 0.025, 0, 14, 140, 24, 0.5},     // VI: three-quarter from the front
    {0, -0.01, 0, 62, 180, 17, 0.45},    // VII: the player's own view, from above the mouthpiece
};

// The whistle's grip spreads the fingers flat along a short row of holes, and its mouthpiece
// reaches further above them than a recorder's head: its close views stand further back, and
// the side, three-quarter and player's views look higher and wider.
const std::vector<Viewpoint> WHISTLE_VIEWPOINTS = {
    VIEWPOINTS[0],
    VIEWPOINTS[1],
    {0, 0.05, 0, 10, 205, 14, 0.5},
    {0, -0.045, 0, 10, 155, 14, 0.5},
    {0, 0.06, 0, 1, 292, 24, 0.5},
    {0, 0.065, 0, 14, 140, 25, 0.5},
    {0, 0.03, 0, 62, 180, 20, 0.45},
};

const std::vector<Viewpoint>& ViewpointsOf(const Model& m) {
    return m.picture == "TinWhistle" ? WHISTLE_VIEWPOINTS : VIEWPOINTS;
}

// The camera's viewpoint fields for one model (ControlCamera and the manager's instruments).
Json ViewpointSet(const Model& m) {
    Json zoom = Json::array(), positions = Json::array(), angles = Json::array(), narrowest = Json::array();
    for (const Viewpoint& v : ViewpointsOf(m)) {
        zoom.push_back(v.fov);
        positions.push_back(Numbers({v.x, v.y, v.z}));
        angles.push_back(Numbers({v.pitch, v.yaw, 0}));
        narrowest.push_back(v.narrowest);
    }
    return {{"cameraZoom", zoom},
            {"panoramaPosiotions", positions},
            {"panoramaAngel", angles},
            {"narrowestAspects", narrowest}};
}

// One model's objects: the body, the hands with their animator, the hole markers.
SceneNode ModelNode(const Model& m, bool active) {
    const std::string resource = "Models/" + m.picture;
    double scale = std::min(HOLE_SPAN / (m.firstHoleY - m.lastHoleY), LARGEST_SCALE);
    double middle = (m.firstHoleY + m.lastHoleY) / 2;
    SceneNode holes("Holes");
    for (int n = 0; n < m.holeCount; ++n) {
        auto marker = [&](const char* name, const std::string& mesh, bool shown) {
            SceneNode node(name);
            node.Layer(LAYER).Component({{"type", "MeshRenderer"}, {"model", resource}, {"mesh", mesh}});
            if (!shown) node.Inactive();
            return node;
        };
        const std::string prefix = "Marker" + std::to_string(n);
        // As the note display's markers: child 1 the cover, holding the half and the full cover.
        // The site is the hole's centre on the body's surface (the hole numbers stand beside it).
        const engine::Vec3& centre = m.holeCentres[static_cast<size_t>(n)];
        holes.Child(SceneNode("Hole" + std::to_string(n))
                        .Child(SceneNode("Site").Layer(LAYER).Component(Place({centre.x, centre.y, centre.z})))
                        .Child(SceneNode("Cover")
                                   .Inactive()
                                   .Child(marker("Half", prefix + "Half", false))
                                   .Child(marker("Closed", prefix + "Closed", true))));
    }
    SceneNode model(m.picture);
    if (!active) model.Inactive();
    model.Component(Place({0, -middle * scale, 0}, scale))
        .Child(
            SceneNode("Body").Layer(LAYER).Component({{"type", "MeshRenderer"}, {"model", resource}, {"mesh", "Body"}}))
        .Child(SceneNode("Hands")
                   .Layer(LAYER)
                   .Component({{"type", "Animator"}, {"model", resource}, {"entryState", "None"}})
                   .Component({{"type", "SkinnedMeshRenderer"}, {"model", resource}, {"mesh", "Hands"}}))
        .Child(std::move(holes));
    return model;
}

Json HolePaths(const Model& m) {
    Json paths = Json::array();
    for (int n = 0; n < m.holeCount; ++n)
        paths.push_back(std::string(ROOT) + "/" + m.picture + "/Holes/Hole" + std::to_string(n));
    return paths;
}

SceneNode Rig(const Model& shown) {
    const std::string view = VIEW;
    Json control = ViewpointSet(shown);
    control.update({{"type", "ControlCamera"},
                    {"main", std::string(ROOT) + "/Rig"},
                    {"freeHint", view + "/FreeHint"},
                    {"freeButton", view + "/BtnFreeCamera"}});
    SceneNode camera("Camera3D");
    camera.Component(Place({0, 0, -CAMERA_DISTANCE}))
        .Component({{"type", "Camera"},
                    {"orthographic", false},
                    {"fieldOfView", ViewpointsOf(shown)[0].fov},
                    {"nearClipPlane", 0.3},
                    {"farClipPlane", 3},
                    {"backgroundColor", Palette::Track},
                    {"cullingMask", 1 << LAYER}})
        .Component({{"type", "CanvasViewport"}, {"rect", view}})
        .Component(control);
    SceneNode rig("Rig");
    rig.Child(std::move(camera));
    return rig;
}

}  // namespace

std::vector<Model> ReadModels(const std::filesystem::path& assets) {
    std::filesystem::path folder = assets / "Sprites/Instruments";
    auto map = engine::ReadWholeFile(folder / "InstrumentPictures.json");
    if (!map) throw std::runtime_error(map.Error());
    std::vector<Model> models;
    for (const Json& entry : Json::parse(*map)) {
        std::string file = entry.at("picture").get<std::string>();
        std::string picture = file.substr(std::string("Instrument_").size());
        auto found = std::find_if(models.begin(), models.end(), [&](const Model& m) { return m.picture == picture; });
        if (found == models.end()) {
            auto svg = engine::ReadWholeFile(folder / (file + ".svg"));
            if (!svg) throw std::runtime_error(svg.Error());
            InstrumentModel instrument(*svg, ModelSet::LengthOf(picture));
            const auto& holes = instrument.Holes();
            if (holes.size() < 2) throw std::runtime_error(file + " has too few holes for a 3D model");
            std::vector<engine::Vec3> centres;
            for (const auto& hole : holes) centres.push_back(hole.centre);
            found = models.insert(models.end(), Model{picture,
                                                      {},
                                                      static_cast<int>(holes.size()),
                                                      holes.front().centre.y,
                                                      holes.back().centre.y,
                                                      centres});
        }
        found->fluteNames.push_back(entry.at("fluteName").get<std::string>());
    }
    return models;
}

SceneNode Marker(const std::string& logo, const Placement& logoIn3d, const PianoRoom& piano,
                 const std::vector<std::string>& chartOnly, const std::vector<std::string>& modelOnly) {
    auto pair = [](V2 v) { return Json::array({v.x, v.y}); };
    Json logoPlace = {{"rect", logo},
                      {"anchorMin", pair(logoIn3d.anchorMin)},
                      {"anchorMax", pair(logoIn3d.anchorMax)},
                      {"pivot", pair(logoIn3d.pivot)},
                      {"anchoredPosition", pair(logoIn3d.position)}};
    std::vector<std::string> shown = {TOP_BAR_3D, VIEW, CAPTION, piano.playPlace};
    shown.insert(shown.end(), modelOnly.begin(), modelOnly.end());
    SceneNode marker("Variant");
    marker.Component({{"type", "Manager3dVersion"},
                      {"Is3D", false},
                      {"shownIn3D", shown},
                      {"hiddenIn3D", chartOnly},
                      {"placedIn3D", {logoPlace}}});
    return marker;
}

SceneNode TopBar2d(const Placement& slot) {
    SceneNode part("TopBar 2D");
    part.Rect(Placement::Fill()).Child(SwitchTab("To3D", slot, true));
    return part;
}

SceneNode TopBar3d(double height, double rowWidth, const Placement& slot) {
    SceneNode row("Inner");
    row.Rect({{0.5, 0}, {0.5, 1}, {0.5, 0.5}, {0, 0}, {rowWidth, 0}}).Child(SwitchTab("To2D", slot, false));
    SceneNode bar("TopBar3D");
    bar.Inactive().Rect(Placement::TopBand(0, height)).Child(std::move(row));
    return bar;
}

SceneNode CameraPositionLabel(double top) {
    // Centred under the button, from the room's left edge: a word longer than a numeral
    // ("Free" in some languages) is drawn smaller rather than past the screen's edge.
    const double centre = TOOL_GAP + TOOL_BUTTON / 2;
    SceneNode label(CAMERA_LABEL);
    label.Inactive()
        .Rect(Placement::TopLeft(TOOL_GAP / 2, top, 2 * centre - TOOL_GAP, 52))
        .Component(BestFit(Text("", 40, Align::MiddleCenter, Palette::Ink, true)))
        .Component(BelowTopBar(LABEL_TOP));
    return label;
}

SceneNode Caption(double columnRight) {
    Json phrases = Json::array();
    Json name = BestFit(Text("", 30, Align::MiddleLeft, Palette::Ink, true, true));
    // By viewpoint, as the panorama button steps through them ("Viewpoint1" names viewpoint I);
    // the free camera's has none: its hint says how to steer and return.
    for (size_t i = 1; i <= VIEWPOINTS.size(); ++i) phrases.push_back("Viewpoint" + std::to_string(i));
    const std::string path = CAPTION;
    SceneNode caption(path.substr(path.rfind('/') + 1));
    // Along the foot of the 3D view's column, above the maker's logo and the banner's room.
    caption.Inactive()
        .Rect(Placement::BottomLeft(TOOL_GAP, BADGE_BOTTOM, columnRight - 2 * TOOL_GAP, CAPTION_HEIGHT))
        .Component(Image(Sprite("Button_Rounded")))
        .Component({{"type", "ViewpointCaption"},
                    {"_name", path + "/Name"},
                    {"_numeral", path + "/TextPositionCamera3DAlt"},
                    {"_phrases", phrases}})
        .Child(SceneNode("TextPositionCamera3DAlt")
                   .Rect(Placement::TopLeft(8, 0, CAPTION_NUMERAL, CAPTION_HEIGHT))
                   .Component(Text("", 36, Align::MiddleCenter, Palette::Primary, true)))
        .Child(SceneNode("Name")
                   .Rect({{0, 0}, {1, 1}, {0, 0.5}, {CAPTION_NUMERAL + 12, 0}, {-(CAPTION_NUMERAL + 12 + 16), -8}})
                   .Component(name));
    return caption;
}

SceneNode View(double topBarHeight, double columnRight, const std::string& topBar, const PianoRoom& piano) {
    SceneNode hint("FreeHint");
    hint.Inactive()
        .Rect(Placement::TopBand(TOOL_TOP + TOOL_BUTTON + 70, 190, TOOL_GAP, TOOL_GAP))
        .Component(Fill(Palette::CaptionScrim))
        .Component(ScreenAdaptation::FromSafeLeft())
        .Child(SceneNode("Label")
                   .Rect(Placement::Fill(14))
                   .Component(BestFit(Text("Drag to turn. Two fingers move or zoom. Double-tap to return.", 30,
                                           Align::MiddleCenter, Palette::Surface, true, true)))
                   .Component(LocalizedText("FreeHint")));
    // Below the bar, and above the keyboard panel while it is shown, and above the play button
    // where it stands under the view (its place beside the panel on screens that keep the
    // buttons under the chart).
    Json fill = ScreenAdaptation::FillBelow(topBar);
    fill["_clearOf"] = {piano.panel, piano.play};
    fill["_clearance"] = TOOL_GAP;
    SceneNode view("View3D");
    // The picture column, from the screen's left edge to the information column, below the bar.
    view.Inactive()
        .Rect({{0, 0}, {0.5, 1}, {0, 0.5}, {0, -topBarHeight / 2}, {columnRight - 540, -topBarHeight}})
        .Component(fill)
        // The panorama button (the first child of the canvas, below this) takes slot 0. The
        // view reaches the screen's left edge, its controls keep clear of a notch there.
        .Child(IconButton("BtnFreeCamera", ToolSlot(1), "Icon_FreeCamera").Component(ScreenAdaptation::FromSafeLeft()))
        .Child(IconButton("Btn3Dmode", ToolSlot(2), "Icon_Hands").Component(ScreenAdaptation::FromSafeLeft()))
        .Child(std::move(hint))
        .Child(SceneNode("TextDebug")
                   .Rect(Placement::BottomLeft(TOOL_GAP, BADGE_BOTTOM + 80, 360, 40))
                   .Component(Text("", 24, Align::LowerLeft, Palette::Muted))
                   .Component(ScreenAdaptation::FromSafeLeft()));
    return view;
}

SceneNode InstrumentTemplate(const std::vector<Model>& models, const std::string& shownFlute, const PianoRoom& piano) {
    auto shows = [&](const Model& m) {
        return std::find(m.fluteNames.begin(), m.fluteNames.end(), shownFlute) != m.fluteNames.end();
    };
    auto shown = std::find_if(models.begin(), models.end(), shows);
    if (shown == models.end()) throw std::runtime_error("no 3D model shows " + shownFlute);
    Json instruments = Json::array();
    for (const Model& m : models)
        for (const std::string& flute : m.fluteNames) {
            const std::string path = std::string(ROOT) + "/" + m.picture;
            instruments.push_back({{"fluteName", flute},
                                   {"model", path},
                                   {"animator", path + "/Hands"},
                                   {"hands", path + "/Hands"},
                                   {"holes", HolePaths(m)},
                                   {"viewpoints", ViewpointSet(m)}});
        }
    const std::string hands = std::string(ROOT) + "/" + shown->picture + "/Hands";
    SceneNode root(ROOT);
    root.Component({{"type", "Manager3dMode"},
                    {"holes", HolePaths(*shown)},
                    {"_animator", hands},
                    {"handsMesh", hands},
                    {"instruments", instruments},
                    {"pianoPlay",
                     {{"rule", piano.play},
                      {"under", piano.playPlace},
                      {"untilAspect", ScreenAdaptation::TURNED_PIANO_ASPECT}}}})
        .Child(Rig(*shown));
    for (const Model& m : models) root.Child(ModelNode(m, &m == &*shown));
    return root;
}

SceneNode PanoramaTemplate(double topBarHeight) {
    // Slot 0 of the 3D view's toolbar, placed against the canvas's top left corner as the view
    // is, kept below the top bar when a notch moves the bar down and clear of a notch at the
    // side.
    return IconButton("ButtonPanorama", Placement::TopLeft(TOOL_GAP, topBarHeight + TOOL_TOP, TOOL_BUTTON, TOOL_BUTTON),
                      "Icon_Viewpoint")
        .Component(BelowTopBar(TOOL_TOP))
        .Component(ScreenAdaptation::FromSafeLeft());
}

SceneNode PlayPlace(const std::string& name, const Placement& where) {
    // Upright screens keep the place of the picture column, where the 2D chart has the photo.
    SceneNode place(name);
    place.Inactive().Rect(where).Component({{"type", "CentredOver"}, {"_target", VIEW}, {"_fromAspect", 1}});
    return place;
}

}  // namespace Variant3d
