// A line under the middle of a view on screens held sideways: its centre at the view's centre
// on screens at least as wide as the rule's aspect, wherever the view is and however wide, at
// its own place on narrower ones, following a resize either way; no writes once steady.
#include <string>

#include "CanvasBoxes.h"
#include "ResponsiveRig.h"
#include "app/ui/ResponsiveLayout.h"

namespace {

using boxes::Box;
using boxes::WorldBox;
using responsive::RectObject;
using responsive::ResponsiveRig;

constexpr const char* LINE = "Canvas/Room/Line";
constexpr float OWN_X = -326;

// The view over the canvas's left part to 124 short of its centre (as wide as the screen makes
// it), the line in a room over the canvas.
void Load(ResponsiveRig& rig) {
    rig.Load(
        "[" +
        RectObject("View", R"("anchorMin": [0, 0], "anchorMax": [0.5, 1], "pivot": [0, 0.5], "sizeDelta": [-124, 0])") +
        ", " +
        RectObject("Room", R"("anchorMin": [0, 0], "anchorMax": [1, 1])", "",
                   "[" +
                       RectObject("Line",
                                  R"("anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                     "anchoredPosition": [-326, -1060], "sizeDelta": [224, 0])",
                                  R"({"type": "CentredOver", "_target": "Canvas/View", "_fromAspect": 1})") +
                       "]") +
        "]");
}

TEST(CentredOverTest, SidewaysTheLineStandsUnderTheViewsMiddleUprightAtItsOwnPlace) {
    struct Case {
        int width, height;
        bool centred;
    };
    ResponsiveRig rig(1080, 1920);
    Load(rig);
    for (const Case& c : {Case{1080, 1920, false}, Case{2048, 1536, true}, Case{1500, 1000, true},
                          Case{1000, 1000, true}, Case{999, 1000, false}, Case{2400, 1080, true}}) {
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height);
        rig.Screen(c.width, c.height);
        rig.Frame();
        const Box view = WorldBox(rig.Rect("Canvas/View")), line = WorldBox(rig.Rect(LINE));
        if (c.centred) {
            EXPECT_NEAR((line.left + line.right) / 2, (view.left + view.right) / 2, 1e-2) << where;
        } else {
            EXPECT_NEAR(rig.Rect(LINE).AnchoredPosition().x, OWN_X, 1e-3) << where;
        }
        EXPECT_NEAR(rig.Rect(LINE).AnchoredPosition().y, -1060, 1e-3) << where;
        const uint64_t writes = ResponsiveLayout::Writes();
        rig.Frame(2);
        EXPECT_EQ(ResponsiveLayout::Writes(), writes) << where;
    }
}

}  // namespace
