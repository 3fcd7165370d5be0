// Rectangles in a view that reaches the screen's left edge, counted from the left edge of a
// room inset from it (a notch at the side): a button keeps its offset from the room's edge and
// its width, a band across the view keeps its right edge and gives up the width; in a view
// that is itself moved and in one at the room's edge; following the room as it changes, with no
// writes once it is steady.
#include <string>

#include "CanvasBoxes.h"
#include "ResponsiveRig.h"
#include "app/ui/ResponsiveLayout.h"

namespace {

using boxes::Box;
using boxes::WorldBox;
using responsive::RectObject;
using responsive::ResponsiveRig;

constexpr const char* BUTTON = "Canvas/View/Button";
constexpr const char* BAND = "Canvas/View/Band";

// The room over the canvas less `inset` at the left; the view over the canvas's left half,
// `viewShift` to the right.
void Load(ResponsiveRig& rig, float inset, float viewShift) {
    const std::string rule = R"({"type": "LeftEdgeFrom", "_target": "Canvas/Room"})";
    rig.Load(
        "[" +
        RectObject("Room", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0.5], "anchoredPosition": [)" +
                               std::to_string(inset) + R"(, 0], "sizeDelta": [)" + std::to_string(-inset) + ", 0]") +
        ", " +
        RectObject("View",
                   R"("anchorMin": [0, 0], "anchorMax": [0.5, 1], "pivot": [0, 0.5], "anchoredPosition": [)" +
                       std::to_string(viewShift) + ", 0]",
                   "",
                   "[" +
                       RectObject("Button",
                                  R"("anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                          "anchoredPosition": [152, -16], "sizeDelta": [120, 120])",
                                  rule) +
                       ", " +
                       RectObject("Band",
                                  R"("anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                          "anchoredPosition": [0, -206], "sizeDelta": [-32, 190])",
                                  rule) +
                       "]") +
        "]");
}

// The offsets the scene gives them from the view's edges.
constexpr float BUTTON_LEFT = 152, BUTTON_WIDTH = 120, BAND_LEFT = 16, BAND_RIGHT = 16;

void ExpectFromTheRoomsEdge(ResponsiveRig& rig) {
    const float room = WorldBox(rig.Rect("Canvas/Room")).left;
    const Box view = WorldBox(rig.Rect("Canvas/View")), button = WorldBox(rig.Rect(BUTTON)),
              band = WorldBox(rig.Rect(BAND));
    EXPECT_NEAR(button.left, room + BUTTON_LEFT, 1e-2);
    EXPECT_NEAR(button.Width(), BUTTON_WIDTH, 1e-2);
    EXPECT_NEAR(button.top, view.top - 16, 1e-2);
    EXPECT_NEAR(band.left, room + BAND_LEFT, 1e-2);
    EXPECT_NEAR(band.right, view.right - BAND_RIGHT, 1e-2);
    EXPECT_NEAR(band.top, view.top - 206, 1e-2);
}

TEST(LeftEdgeFromTest, TheButtonMovesWithTheRoomsEdgeAndTheBandGivesUpItsWidth) {
    struct Case {
        const char* what;
        float inset, viewShift;
    };
    const Case cases[] = {
        {"no inset", 0, 0},
        {"a notch's inset", 137.5f, 0},
        {"a wider inset", 300, 0},
        {"a view moved right onto the room's edge", 137.5f, 137.5f},
        {"a view moved right of the room's edge", 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResponsiveRig rig(2436, 1125);
        Load(rig, c.inset, c.viewShift);
        rig.Frame();
        ExpectFromTheRoomsEdge(rig);
    }
}

TEST(LeftEdgeFromTest, TheRectanglesFollowTheRoomEveryFrameAndWriteNothingOnceSteady) {
    ResponsiveRig rig(2436, 1125);
    Load(rig, 137.5f, 0);
    for (float inset : {0.0f, 137.5f, 60.0f}) {
        SCOPED_TRACE(inset);
        rig.Rect("Canvas/Room").SetAnchoredPosition({inset, 0});
        rig.Rect("Canvas/Room").SetSizeDelta({-inset, 0});
        rig.Frame();
        ExpectFromTheRoomsEdge(rig);
        const uint64_t writes = ResponsiveLayout::Writes();
        rig.Frame(3);
        EXPECT_EQ(ResponsiveLayout::Writes(), writes);
    }
}

}  // namespace
