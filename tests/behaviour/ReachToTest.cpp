// A view that ends where a column begins (its right edge), and a backdrop that begins there (its
// left edge): that edge at the gap short of the column's left edge, wherever the column is and
// however it is scaled, the other edge where it was, on stretched and on fixed rectangles;
// following the column every frame, with no writes once both are steady.
#include <string>

#include "CanvasBoxes.h"
#include "ResponsiveRig.h"
#include "app/ui/ResponsiveLayout.h"

namespace {

using boxes::Box;
using boxes::WorldBox;
using responsive::RectObject;
using responsive::ResponsiveRig;

constexpr float GAP = 12;

struct Case {
    const char* what;
    std::string own;              // the rectangle's own placement
    std::string column;           // the column's placement, in a holder grown by 1.15 and moved left
    int edge;                     // 0: the right edge reaches the column, 1: the left edge
    bool inShiftedFrame = false;  // the rectangle in a frame moved left, not on the canvas
};

constexpr const char* VIEW = "Canvas/View";
std::string ViewPath(const Case& c) { return c.inShiftedFrame ? "Canvas/Frame/View" : VIEW; }

void Load(ResponsiveRig& rig, const Case& c) {
    std::string view = RectObject("View", c.own,
                                  R"({"type": "ReachTo", "_target": "Canvas/Holder/Column", "_edge": )" +
                                      std::to_string(c.edge) + R"(, "_gap": )" + std::to_string(GAP) + "}");
    if (c.inShiftedFrame)
        view = RectObject("Frame", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [-200, 0])", "",
                          "[" + view + "]");
    rig.Load("[" + view + ", " +
             RectObject("Holder",
                        R"("anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                           "anchoredPosition": [-375, -276], "sizeDelta": [1080, 1584], "localScale": [1.15, 1.15, 1])",
                        "", "[" + RectObject("Column", c.column) + "]") +
             "]");
}

TEST(ReachToTest, OneEdgeKeepsTheGapShortOfTheColumnAndTheOtherStaysWhereItWas) {
    const char* leftHalf = R"("anchorMin": [0, 0], "anchorMax": [0.5, 1], "pivot": [0, 0.5], "sizeDelta": [-124, 0])";
    const char* rightHalf = R"("anchorMin": [0.5, 0], "anchorMax": [1, 1], "pivot": [1, 0.5], "sizeDelta": [124, 0])";
    const char* column = R"("anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                            "anchoredPosition": [428, -24], "sizeDelta": [628, 914])";
    const Case cases[] = {
        {"a view over the left half", leftHalf, column, 0},
        {"a backdrop over the right half", rightHalf, column, 1},
        {"a fixed box about its centre", R"("anchoredPosition": [-900, 0], "sizeDelta": [300, 500])", column, 0},
        {"a view in a frame moved left", leftHalf, column, 0, true},
        {"a view before a column that is shrunk", leftHalf,
         R"("anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 1], "anchoredPosition": [700, -24],
            "sizeDelta": [628, 914], "localScale": [0.5, 0.5, 1])",
         0},
    };
    for (const Case& c : cases) {
        for (auto [width, height] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
            SCOPED_TRACE(std::string(c.what) + " on " + std::to_string(width) + "x" + std::to_string(height));
            ResponsiveRig rig(width, height);
            Load(rig, c);
            const Box before = WorldBox(rig.Rect(ViewPath(c)));
            rig.Frame();
            const Box view = WorldBox(rig.Rect(ViewPath(c)));
            const float columnLeft = WorldBox(rig.Rect("Canvas/Holder/Column")).left;
            EXPECT_NEAR(c.edge == 0 ? view.right : view.left, columnLeft - GAP, 1e-2);
            EXPECT_NEAR(c.edge == 0 ? view.left : view.right, c.edge == 0 ? before.left : before.right, 1e-2);
            EXPECT_NEAR(view.bottom, before.bottom, 1e-2);
            EXPECT_NEAR(view.top, before.top, 1e-2);
        }
    }
}

TEST(ReachToTest, TheEdgeFollowsTheColumnEveryFrameAndWritesNothingOnceSteady) {
    ResponsiveRig rig;
    Load(rig, {"view", R"("anchorMin": [0, 0], "anchorMax": [0.5, 1], "pivot": [0, 0.5], "sizeDelta": [-124, 0])",
               R"("anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [428, -24],
                  "sizeDelta": [628, 914])",
               0});
    rig.Frame();
    rig.Rect("Canvas/Holder").SetAnchoredPosition({0, -276});
    rig.Frame();
    EXPECT_NEAR(WorldBox(rig.Rect(VIEW)).right, WorldBox(rig.Rect("Canvas/Holder/Column")).left - GAP, 1e-2);
    const uint64_t writes = ResponsiveLayout::Writes();
    rig.Frame(3);
    EXPECT_EQ(ResponsiveLayout::Writes(), writes);
}

}  // namespace
