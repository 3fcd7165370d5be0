/*
 * Builds the component entries and small objects that fit the main scene to the screen's shape.
 * Each function turns its arguments into a JSON entry or a SceneNode and keeps no state; the
 * caller attaches the result to a rectangle. Other objects are named by their path in the scene,
 * written as plain strings that are not checked here, so a renamed object needs its paths changed
 * too. Entries that must switch together share one aspect threshold.
 */
#include "tools/main_scene/ScreenAdaptation.h"

namespace ScreenAdaptation {

namespace {

// Shared by Logo and LogoInCorner, so that the mark keeps its size and left margin whichever edge
// it is measured from.
constexpr double LOGO_SIZE = 120;
constexpr double LOGO_LEFT = 12;
constexpr double LOGO_BOTTOM = 24;
// Screens wider than this are phones held sideways (tablets and desktop windows are 16:9 at
// most); the toolbox default.
constexpr double TOOLBOX_THRESHOLD = 1.8;

// Vectors are stored as two-element arrays, so {500, -20} becomes [500.0, -20.0].
Json Pair(V2 v) { return Json::array({v.x, v.y}); }

}  // namespace

Json SafeArea() {
    // The top edge is the notch's, which moves the top bars (ObjectsAligner).
    return {{"type", "SafeAreaFitter"}, {"_top", false}};
}

// The target is a full path from the canvas down, such as TOP_BAR.
Json AttachBelow(const std::string& target) {
    return {{"type", "RectTransformAttacher"}, {"_target", target}, {"_side", 1}};
}

Json FillBelow(const std::string& target) { return {{"type", "FillBelow"}, {"_target", target}}; }

Json FitHeight(const std::string& room, int padding, double max) {
    return {{"type", "FitByHeightScaler"}, {"_canvas", room}, {"_padding", padding}, {"_max", max}};
}

Json ToolboxAligner(V2 after) { return {{"type", "ToolboxAligner"}, {"_positionAfter", Pair(after)}}; }

// ToolboxAligner's entry carries no threshold and relies on the component's default, while this
// one writes TOOLBOX_THRESHOLD. The two values have to stay equal, or the move and the return
// would happen at different widths.
Json ToolboxReturn(V2 after) {
    return {{"type", "PositionChanger"}, {"_aspectThreshold", TOOLBOX_THRESHOLD}, {"_positionAfter", Pair(after)}};
}

Json LandscapeScale(double scale) {
    return {{"type", "ScaleChanger"}, {"_aspectThreshold", LANDSCAPE_ASPECT}, {"_scaleAfter", scale}};
}

Json LandscapePlace(V2 place) {
    return {{"type", "PositionChanger"}, {"_aspectThreshold", LANDSCAPE_ASPECT}, {"_positionAfter", Pair(place)}};
}

// The 0 for y is only a filler: `_ignoreY` tells the changer to leave the height alone.
Json LandscapeX(double x) {
    Json changer = LandscapePlace({x, 0});
    changer["_ignoreY"] = true;
    return changer;
}

// 16:9 is about 1.778, so the 1.666 threshold takes it in with some margin. The two paths at the
// end are both strings, and swapping them would still compile.
Json TurnAside(V2 anchor, V2 pivot, V2 position, double degrees, const std::string& shownWhileTurned,
               const std::string& shownWhileUpright) {
    return {{"type", "TurnAside"},
            {"_aspectThreshold", TURNED_PIANO_ASPECT},
            {"_anchorAfter", Pair(anchor)},
            {"_pivotAfter", Pair(pivot)},
            {"_positionAfter", Pair(position)},
            {"_turnAfter", degrees},
            {"_shownWhileTurned", shownWhileTurned},
            {"_shownWhileUpright", shownWhileUpright}};
}

// Starts inactive, as it is meant to be shown only while the panel is turned.
SceneNode TurnedLength(const std::string& panel, const std::string& room, int margin) {
    SceneNode length("TurnedLength");
    // A rectangle like everything on the canvas, over the panel, drawing nothing.
    length.Inactive()
        .Rect(Placement::Fill())
        .Component({{"type", "RotatedPianoAligner"}, {"_piano", panel}, {"_margin", margin}, {"_canvas", room}});
    return length;
}

// Uses the same threshold as TurnAside, so the padding changes at the width where the panel turns.
Json PaddingWhenTurned(int padding) {
    return {{"type", "FitPaddingChanger"}, {"_aspectThreshold", TURNED_PIANO_ASPECT}, {"_paddingAfter", padding}};
}

Json HangUnder(const std::string& target, const std::string& shown, double gap) {
    return {{"type", "HangUnder"}, {"_target", target}, {"_while", shown}, {"_gap", gap}};
}

Json FromSafeLeft() { return {{"type", "LeftEdgeFrom"}, {"_target", SAFE_ROOM}}; }

// `_edge` is 1 for the left edge and 0 for the right one.
Json ReachTo(const std::string& target, double gap, bool leftEdge) {
    return {{"type", "ReachTo"}, {"_target", target}, {"_edge", leftEdge ? 1 : 0}, {"_gap", gap}};
}

Json ToolboxPianoAligner(const std::string& piano, const std::string& note, V2 noteBeside, const std::string& variants,
                         V2 variantsBeside) {
    return {{"type", "ToolboxPianoAligner"}, {"_piano", piano},
            {"_txtCurrentNote", note},       {"_txtCurrentNotePositionIfPiano", Pair(noteBeside)},
            {"_variantsPanel", variants},    {"_variantsPanelPositionIfPiano", Pair(variantsBeside)}};
}

// The targets are all strings, so a list initialiser fills them by position: reordering the fields
// of AlignerTargets would silently swap objects.
Json ObjectsAligner(const AlignerTargets& t) {
    return {{"type", "ObjectsAligner"},
            {"isIphoneX", false},
            {"topBar2D", t.topBar2D},
            {"topBar3D", t.topBar3D},
            {"textPositionCamera3D", t.textPositionCamera3D},
            {"flute", t.flute},
            {"velmoraLogo", t.velmoraLogo},
            {"txtVariant", t.txtVariant},
            {"btnNotesType", t.btnNotesType}};
}

// Measured from the room's top, where LogoInCorner measures from its bottom. In a room 1920 high
// both give the same place when `top` is 1920 - 24 - 120 = 1776.
SceneNode Logo(double top) {
    SceneNode logo("Logo");
    logo.Rect(Placement::TopLeft(LOGO_LEFT, top, LOGO_SIZE, LOGO_SIZE))
        .Component(Components::Image("Sprites/Logo/Logo_Velmora", "", false, true));
    return logo;
}

Placement LogoInCorner() { return Placement::BottomLeft(LOGO_LEFT, LOGO_BOTTOM, LOGO_SIZE, LOGO_SIZE); }

// Anchors and pivot all sit at the parent's bottom right corner, so the room extends left and up
// from there.
SceneNode AdRoom() {
    SceneNode room("AdRoom");
    room.Rect({{1, 0}, {1, 0}, {1, 0}, {0, 0}, {AD_ROOM_WIDTH, AD_ROOM_HEIGHT}}).Component({{"type", "BannerRoom"}});
    return room;
}

// The anchors stretch over the parent, so the size is what is added to it: 300 on each side and
// 400 in height. Moving the centre down by half of that 400 keeps the top edge on the parent's.
// With a parent 1000 high the fill is 1400 high, and all the extra lies below. It takes no
// touches.
SceneNode Skirt(const std::string& color) {
    // More than the widest inset a screen has (a notch at a sideways phone's side).
    constexpr double REACH = 300, REACH_BELOW = 400;
    SceneNode skirt("Skirt");
    skirt.Rect({{0, 0}, {1, 1}, {0.5, 0.5}, {0, -REACH_BELOW / 2}, {2 * REACH, REACH_BELOW}})
        .Component(Components::Fill(color));
    return skirt;
}

}  // namespace ScreenAdaptation
