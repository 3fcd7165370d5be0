// A button that hangs under a picture while a panel is shown: centred under the picture's
// bottom edge with the gap between, whatever the picture's parent, place, scale or turn and
// wherever the button's own parent is; left where it is while the panel is hidden; following
// the picture every frame, with no writes once both are steady; and, with an aspect limit,
// only on screens narrower than it.
#include <string>

#include "CanvasBoxes.h"
#include "ResponsiveRig.h"
#include "app/ui/HangUnder.h"
#include "app/ui/ResponsiveLayout.h"

namespace {

using boxes::Box;
using boxes::WorldBox;
using responsive::RectObject;
using responsive::ResponsiveRig;

constexpr float GAP = 26;

// The picture in a holder on one side of the canvas, the button in a band along the bottom
// drawn at `bandScale` (the gap is in the band's units).
void Load(ResponsiveRig& rig, const std::string& holder, const std::string& picture, bool shown, float bandScale = 1) {
    rig.Load(
        "[" + RectObject("Holder", holder, "", "[" + RectObject("Picture", picture) + "]") + ", " +
        RectObject(
            "Band",
            R"("anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 600], "localScale": [)" +
                std::to_string(bandScale) + ", " + std::to_string(bandScale) + ", 1]",
            "",
            "[" +
                RectObject("Button", R"("anchoredPosition": [200, 0], "sizeDelta": [224, 224])",
                           R"({"type": "HangUnder", "_target": "Canvas/Holder/Picture",
                                           "_while": "Canvas/Panel", "_gap": )" +
                               std::to_string(GAP) + "}") +
                "]") +
        ", " + R"({"name": "Panel", "active": )" + (shown ? "true" : "false") + "}]");
}

void ExpectUnder(ResponsiveRig& rig, const std::string& where, float bandScale = 1) {
    const Box picture = WorldBox(rig.Rect("Canvas/Holder/Picture"));
    const Box button = WorldBox(rig.Rect("Canvas/Band/Button"));
    EXPECT_NEAR((button.left + button.right) / 2, (picture.left + picture.right) / 2, 1e-3) << where;
    EXPECT_NEAR(button.top, picture.bottom - GAP * bandScale, 1e-3) << where;
    EXPECT_NEAR(button.Width(), 224 * bandScale, 1e-3) << where;
}

TEST(HangUnderTest, TheButtonStandsCentredUnderThePictureWhereverThePictureIs) {
    struct Case {
        const char* what;
        std::string holder, picture;
        float bandScale = 1;
    };
    const Case cases[] = {
        {"beside the button's band", R"("anchoredPosition": [-300, 200], "sizeDelta": [400, 900])",
         R"("sizeDelta": [220, 760])"},
        {"in a grown holder",
         R"("anchoredPosition": [-600, 300], "sizeDelta": [400, 900], "localScale": [1.15, 1.15, 1])",
         R"("anchoredPosition": [30, -50], "sizeDelta": [220, 760])"},
        {"turned half round about its foot, shrunk",
         R"("anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [-326, -300], "sizeDelta": [400, 900])",
         R"("pivot": [0.5, 0], "sizeDelta": [220, 760], "localScale": [0.85, 0.85, 1], "localEulerAngles": [0, 0, 180])"},
        {"right of the band's centre", R"("anchoredPosition": [350, 400], "sizeDelta": [300, 300])",
         R"("sizeDelta": [150, 200])"},
        {"over a band drawn at half size", R"("anchoredPosition": [-300, 200], "sizeDelta": [400, 900])",
         R"("sizeDelta": [220, 760])", 0.5f},
    };
    for (const Case& c : cases) {
        ResponsiveRig rig;
        Load(rig, c.holder, c.picture, true, c.bandScale);
        rig.Frame();
        ExpectUnder(rig, c.what, c.bandScale);
    }
}

TEST(HangUnderTest, WhileThePanelIsHiddenTheButtonStaysWhereItIs) {
    ResponsiveRig rig;
    Load(rig, R"("anchoredPosition": [-300, 200], "sizeDelta": [400, 900])", R"("sizeDelta": [220, 760])", false);
    rig.Frame(2);
    EXPECT_EQ(rig.Rect("Canvas/Band/Button").AnchoredPosition().x, 200);
    EXPECT_EQ(rig.Rect("Canvas/Band/Button").AnchoredPosition().y, 0);
    rig.Object("Canvas/Panel").SetActive(true);
    rig.Frame();
    ExpectUnder(rig, "panel shown");
}

TEST(HangUnderTest, TheButtonFollowsThePictureEveryFrameAndWritesNothingOnceSteady) {
    ResponsiveRig rig;
    Load(rig, R"("anchoredPosition": [-300, 200], "sizeDelta": [400, 900])", R"("sizeDelta": [220, 760])", true);
    rig.Frame();
    rig.Rect("Canvas/Holder").SetAnchoredPosition({-700, 100});
    rig.Rect("Canvas/Holder/Picture").SetLocalScale({0.6f, 0.6f, 1});
    rig.Frame();
    ExpectUnder(rig, "picture moved and shrunk");
    const uint64_t writes = ResponsiveLayout::Writes();
    rig.Frame(3);
    EXPECT_EQ(ResponsiveLayout::Writes(), writes);
}

}  // namespace

// With an aspect limit the button hangs only on screens narrower than it; on a wider one, with
// the panel shown, it is back at its own place, and a window resized across the limit either
// way follows at once.
TEST(HangUnderTest, FromItsAspectLimitOnTheButtonStandsAtItsOwnPlace) {
    ResponsiveRig rig(1500, 1000);
    Load(rig, R"("anchoredPosition": [-300, 200], "sizeDelta": [400, 900])", R"("sizeDelta": [220, 760])", true);
    rig.Get<HangUnder>("Canvas/Band/Button").HangFrom(&rig.Rect("Canvas/Holder/Picture"), 1.666f);
    struct Case {
        int width, height;
        bool hangs;
    };
    const Case screens[] = {{1500, 1000, true}, {1665, 1000, true},  {1666, 1000, false}, {2400, 1080, false},
                            {1400, 1000, true}, {1920, 1080, false}, {1080, 1920, true}};
    for (const Case& c : screens) {
        rig.Screen(c.width, c.height);
        rig.Frame();
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height);
        if (c.hangs) {
            ExpectUnder(rig, where);
        } else {
            EXPECT_EQ(rig.Rect("Canvas/Band/Button").AnchoredPosition().x, 200) << where;
            EXPECT_EQ(rig.Rect("Canvas/Band/Button").AnchoredPosition().y, 0) << where;
        }
    }
}
