// The piano on landscape screens from 16:9 on stands on its side along the right edge: it spans
// the height between the top bar and the room's foot, a gap from each; a tap on a turned key
// selects and sounds that key's note; a slide along the turned row scrolls it and a slide across
// does not; the keys' names read upright; below 16:9 and in portrait it lies along the bottom
// as before.
#include "CanvasBoxes.h"
#include "MainSceneFixture.h"

#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"

namespace {

using boxes::Box;
using boxes::RectOf;
using boxes::WorldBox;

constexpr const char* PIANO_PANEL = "Canvas/Safe/Piano/Panel";
constexpr const char* VIEWPORT = "Canvas/Safe/Piano/Panel/Viewport";
constexpr const char* KEYS = "Canvas/Safe/Piano/Panel/Viewport/Keys";
constexpr float GAP = 16;

std::unique_ptr<mainscene::MainSceneRig> WithPiano(const mainscene::Shipped& screen) {
    auto rig = mainscene::ShippedRig(screen);
    rig->Tap("Canvas/TopBar/Inner/Tabs/Piano");
    rig->Frame(2);
    return rig;
}

TEST(TurnedPianoTest, ThePanelStandsAlongTheRightEdgeFromSixteenByNineAndLiesAlongTheBottomBelow) {
    struct Case {
        mainscene::Shipped screen;
        bool turned;
    };
    const Case cases[] = {
        {{.width = 1920, .height = 1080}, true},
        {{.width = 1800, .height = 1000}, true},
        {{.width = 2400, .height = 1080}, true},
        {{.width = 2436, .height = 1125, .safeArea = {.left = 132, .right = 132, .bottom = 63}}, true},
        {{.width = 1700, .height = 1000}, true},
        {{.width = 1500, .height = 1000}, false},
        {{.width = 1080, .height = 2340}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
        auto rig = WithPiano(c.screen);
        const Box panel = WorldBox(RectOf(rig->Object(PIANO_PANEL)));
        const Box safe = WorldBox(RectOf(rig->Object("Canvas/Safe")));
        const Box bar = WorldBox(RectOf(rig->Object("Canvas/TopBar")));
        if (c.turned) {
            EXPECT_NEAR(panel.right, safe.right, 0.05f);
            EXPECT_NEAR(panel.top, bar.bottom - GAP, 0.05f);
            EXPECT_NEAR(panel.bottom, safe.bottom + GAP, 0.05f);
            EXPECT_LT(panel.Width(), panel.Height() / 2) << "a column, not a band";
        } else {
            EXPECT_NEAR(panel.left, safe.left, 0.05f);
            EXPECT_NEAR(panel.right, safe.right, 0.05f);
            EXPECT_NEAR(panel.bottom, safe.bottom, 0.05f);
            EXPECT_LT(panel.Height(), panel.Width()) << "a band, not a column";
        }
        // The keys run top to bottom (lowest first) in the turned panel, left to right otherwise.
        const auto& whites = rig->Keyboard().WhiteKeys();
        ASSERT_GE(whites.size(), 2u);
        const Box first = WorldBox(*whites[0]->Rect()), second = WorldBox(*whites[1]->Rect());
        if (c.turned) {
            EXPECT_GT(first.bottom, second.bottom);
        } else {
            EXPECT_LT(first.left, second.left);
        }
        // Their names read upright either way.
        for (const auto* list : {&whites, &rig->Keyboard().BlackKeys()})
            for (const auto& key : *list) {
                const engine::Transform& label = *key->GetGameObject()->Child(0)->GetTransform();
                const engine::Vec3 across = label.LocalToWorld().MultiplyVector({1, 0, 0});
                EXPECT_NEAR(across.y, 0, 1e-4) << key->noteName;
                EXPECT_GT(across.x, 0) << key->noteName;
            }
    }
}

// A tap where the screen shows a turned key (the white key's middle, the black key's) selects
// and sounds that key; where a key has scrolled out of sight it does nothing.
TEST(TurnedPianoTest, ATapOnATurnedKeySelectsThatKeysNote) {
    auto rig = WithPiano({.width = 2400, .height = 1080, .withSounds = true});
    const Box view = WorldBox(RectOf(rig->Object(VIEWPORT)));
    int tapped = 0, untouched = 0;
    for (const auto* list : {&rig->Keyboard().WhiteKeys(), &rig->Keyboard().BlackKeys()})
        for (const auto& key : *list) {
            const Box box = WorldBox(*key->Rect());
            // Scrolled past the row's ends (under the top bar, below the panel): not shown, not
            // touched.
            const bool hidden = box.bottom > view.top || box.top < view.bottom;
            if (!hidden && (box.top > view.top || box.bottom < view.bottom)) continue;  // half in sight
            SCOPED_TRACE(key->noteName);
            const std::string before = rig->CurrentNote().name;
            engine::Vec2 at = rig->ScreenPoint(*key->GetGameObject());
            engine::Input::MouseMove(at);
            engine::Input::MouseButtonDown(0, at);
            rig->Frame();
            EXPECT_EQ(key->IsPressed(), !hidden);
            EXPECT_EQ(rig->CurrentNote().name, hidden ? before : key->noteName);
            rig->ReleaseAt(at);
            rig->Frame();
            ++(hidden ? untouched : tapped);
        }
    EXPECT_GE(tapped, 12) << "at least an octave in sight";
    EXPECT_GE(untouched, 1) << "a key out of sight";
}

// A slide along the turned row past the threshold scrolls it by the distance slid, a slide
// across it only presses the key under it.
TEST(TurnedPianoTest, ASlideAlongTheTurnedRowScrollsItAndOneAcrossDoesNot) {
    auto rig = WithPiano({.width = 2400, .height = 1080});
    engine::RectTransform& keys = RectOf(rig->Object(KEYS));
    auto slide = [&](engine::Vec2 by) {
        engine::Vec2 from = rig->ScreenPoint(VIEWPORT);
        engine::Input::MouseMove(from);
        engine::Input::MouseButtonDown(0, from);
        rig->Frame();
        for (int step = 1; step <= 4; ++step) {
            engine::Input::MouseMove(from + by * (step / 4.0f));
            rig->Frame();
        }
        rig->ReleaseAt(from + by);
        rig->Frame();
    };
    const float start = keys.AnchoredPosition().x;
    slide({160, 0});  // across the turned row
    EXPECT_FLOAT_EQ(keys.AnchoredPosition().x, start);
    // 80 pixels down the screen; the canvas is 1920 units over 1080 pixels. Down the turned row
    // is along it: the row moves towards its higher keys' end unless it is at its limit, so
    // slide up first, then down.
    const float unitsPerPixel = 1920.0f / 1080.0f;
    slide({0, 80});
    const float afterUp = keys.AnchoredPosition().x;
    slide({0, -80});
    EXPECT_NEAR(keys.AnchoredPosition().x - afterUp, 80 * unitsPerPixel, 0.5f);
}

}  // namespace
