// The 3D variant of the shipped main scene (the user's remembered choice, the built models):
// what the variant builds and hides, the hands' animation per fingering, the hands button, the
// instrument change, the panorama button, and the 3D view as one draw-list command that an
// unchanged scene repeats. And the 2D variant, which builds none of it.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CanvasBoxes.h"
#include "MainSceneFixture.h"
#include "app/main_scene/HoleNumbers.h"
#include "app/three_d/ControlCamera.h"
#include "app/three_d/Manager3dMode.h"
#include "app/three_d/Manager3dVersion.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Text.h"

namespace {

using mainscene::MainSceneRig;
using mainscene::ShippedRig;

constexpr const char* PANORAMA = "Canvas/ButtonPanorama";
constexpr const char* CAPTION_NAME = "Canvas/Safe/ViewpointCaption/Name";
constexpr const char* NUMBERS_BUTTON = "Canvas/Safe/Content/Legend/Panel/Numbers";
const std::string LEGEND = "Canvas/Safe/Content/Legend/Panel/";
constexpr const char* HANDS_BUTTON = "Canvas/View3D/Btn3Dmode";
constexpr float SETTLED_SECONDS = 0.3f;  // longer than a state's approach

class Variant3dTest : public ::testing::Test {
protected:
    std::unique_ptr<MainSceneRig> rig = ShippedRig(mainscene::Shipped{.variant3d = true});

    Manager3dMode& Manager() {
        Manager3dMode* m = Manager3dMode::Instance();
        if (!m) throw std::runtime_error("no 3D manager");
        return *m;
    }
    std::string State() { return Manager()._animator ? Manager()._animator->State() : "(no animator)"; }
    bool HandsShown() { return Manager().handsMesh && Manager().handsMesh->Enabled(); }
    ControlCamera& Camera() { return rig->Get<ControlCamera>("3DInstrument/Rig/Camera3D"); }
    // The fingering shown now, as the state that it names.
    std::string ExpectedState() {
        const std::string& fingering =
            rig->CurrentNote().noteVariants[size_t(rig->Controller().CurrentVariantIndex())].holesIndexes;
        return fingering.empty() ? "None" : fingering;
    }
    void Settle() { rig->Frame(static_cast<int>(SETTLED_SECONDS * 60) + 1); }
    std::vector<engine::DrawCommand> Views() {
        engine::DrawList list = engine::DrawListBuilder::Build(rig->world);
        std::vector<engine::DrawCommand> views;
        for (auto& c : list.commands)
            if (c.kind == engine::DrawCommand::Kind::View3d) views.push_back(c);
        return views;
    }
};

TEST_F(Variant3dTest, BuildsTheVariantWithoutAnErrorAndPlaysTheFirstNotesState) {
    for (const auto& e : rig->log.Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
    EXPECT_EQ(rig->Controller().CurrentFluteName(), "SopranoBaroque");
    EXPECT_EQ(State(), "0 2");  // C6
    EXPECT_TRUE(HandsShown());
    EXPECT_EQ(rig->HoleStates(), "xoxooooo");
}

TEST_F(Variant3dTest, ThePanoramaButtonComesFirstAndThe2dPartsAreHidden) {
    engine::GameObject& canvas = rig->Object("Canvas");
    ASSERT_GT(canvas.ChildCount(), 0u);
    EXPECT_EQ(canvas.Child(0)->Name(), "ButtonPanorama");
    for (const char* hidden : {"Canvas/Safe/Content/BtnFlute", "Canvas/Safe/Piano/BtnImgPhoto", "Canvas/BackgroundLeft",
                               "Canvas/TopBar/Inner/TopBar 2D"})
        EXPECT_FALSE(rig->Shown(hidden)) << hidden;
    for (const char* shown : {"Canvas/TopBar3D", "Canvas/View3D", "Canvas/Safe/TextPositionCamera3D"})
        EXPECT_TRUE(rig->Shown(shown)) << shown;
    // The legend shows the model's look of each state (a disc on the hole, the bare hole).
    for (const char* state : {"Closed", "Half", "Open"}) {
        EXPECT_FALSE(rig->Shown(LEGEND + state + "/Marker")) << state;
        EXPECT_TRUE(rig->Shown(LEGEND + state + "/Marker3D")) << state;
    }
    EXPECT_EQ(rig->TextOf("Canvas/Safe/TextPositionCamera3D"), "I");
    EXPECT_EQ(rig->TextOf("Canvas/Safe/ViewpointCaption/TextPositionCamera3DAlt"), "I");
    // The display's holes are the model's markers.
    ASSERT_EQ(rig->Output().holes.size(), Manager().holes.size());
    for (size_t i = 0; i < Manager().holes.size(); ++i) EXPECT_EQ(rig->Output().holes[i], Manager().holes[i]) << i;
    EXPECT_TRUE(rig->Output().holes[0]->Path().starts_with("3DInstrument/Soprano/Holes/"));
}

TEST_F(Variant3dTest, EveryFingeringShownPlaysTheStateItNames) {
    // Through every note of two instruments, every fingering of each: the whistle's C#6 is
    // the empty fingering, several notes share a fingering (and so a state).
    for (const char* flute : {"SopranoBaroque", "TinWhistleD"}) {
        rig->Controller().SetFluteByName(flute, false);
        size_t notes = 0;
        for (const Flute& f : rig->Controller().Flutes())
            if (f.name == flute) notes = f.notes.size();
        for (size_t n = 0; n < notes; ++n) {
            size_t variants = rig->CurrentNote().noteVariants.size();
            for (size_t v = 0; v < variants; ++v) {
                EXPECT_EQ(State(), ExpectedState()) << flute << " " << rig->CurrentNote().name << " " << v;
                EXPECT_TRUE(Manager()._animator->HasState(State())) << State();
                rig->Controller().NextVariant();
            }
            rig->Controller().NextNote(false);
        }
    }
    EXPECT_EQ(rig->log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(Variant3dTest, TheEmptyFingeringPlaysNoneAndClearsTheMarkers) {
    rig->Controller().SetFluteByName("TinWhistleD", false);
    rig->Controller().SetNoteByName("C#6");
    EXPECT_EQ(State(), "None");
    EXPECT_EQ(rig->HoleStates(), "oooooo");
}

TEST_F(Variant3dTest, TheHandsButtonHidesShowsAndHidesTheHandsAndLogsTheirName) {
    const bool expected[] = {false, true, false};
    for (bool shown : expected) {
        rig->log.Clear();
        rig->Tap(HANDS_BUTTON);
        EXPECT_EQ(HandsShown(), shown);
        EXPECT_TRUE(rig->log.Contains(engine::LogLevel::Info, "Hands"));
    }
}

TEST_F(Variant3dTest, AnotherInstrumentShowsItsModelHandsAndMarkers) {
    rig->Tap(HANDS_BUTTON);  // hidden, and they stay hidden
    rig->Controller().SetFluteByName("TinWhistleD", false);
    EXPECT_TRUE(rig->Shown("3DInstrument/TinWhistle"));
    for (const char* other : {"3DInstrument/Soprano", "3DInstrument/Alto", "3DInstrument/Tenor"})
        EXPECT_FALSE(rig->Shown(other)) << other;
    EXPECT_EQ(rig->Output().holes.size(), 6u);
    EXPECT_TRUE(rig->Output().holes[0]->Path().starts_with("3DInstrument/TinWhistle/"));
    EXPECT_EQ(Manager()._animator.Get(), rig->Object("3DInstrument/TinWhistle/Hands").GetComponent<engine::Animator>());
    EXPECT_EQ(State(), ExpectedState());
    EXPECT_FALSE(HandsShown());
    rig->Tap(HANDS_BUTTON);
    EXPECT_TRUE(HandsShown());
}

// The piano panel hides the picture and its photo in 2D and puts the play button under the
// photo; in 3D the button stands under the 3D view, which makes room for it, clear of the
// hands, and the panel brings the picture back in neither.
TEST_F(Variant3dTest, ThePianoPanelPutsThePlayButtonUnderTheViewAndNotOverTheHands) {
    const char* piano = "Canvas/TopBar/Inner/Tabs/Piano";
    const char* play = "Canvas/Safe/Controls/Toolbox/Play";
    using boxes::WorldBox;
    auto box = [&](const char* path) { return WorldBox(boxes::RectOf(rig->Object(path))); };
    const boxes::Box toolbox = box(play);
    rig->Tap(piano);
    rig->Frame();
    const boxes::Box button = box(play), view = box("Canvas/View3D"), panel = box("Canvas/Safe/Piano/Panel");
    EXPECT_FALSE(boxes::Overlap(button, view)) << "the play button over the 3D view";
    EXPECT_GE(button.bottom, panel.top) << "the play button behind the keyboard panel";
    EXPECT_GT(button.right, view.left);  // in the view's column, under it
    EXPECT_LT(button.left, view.right);
    EXPECT_GT(view.Height(), 2 * button.Height());
    rig->Tap(piano);
    rig->Frame();
    EXPECT_FALSE(rig->Shown("Canvas/Safe/Content/BtnFlute"));
    EXPECT_TRUE(rig->Shown("Canvas/Safe/Controls/Toolbox/Previous"));
    EXPECT_EQ(box(play).left, toolbox.left);
    EXPECT_EQ(box(play).top, toolbox.top);
    EXPECT_GT(box("Canvas/View3D").Height(), view.Height());
}

// Each model brings its viewpoints (the whistle's hands are larger against its short body):
// changing the instrument keeps the viewpoint and takes the new model's framing of it.
TEST_F(Variant3dTest, AnotherInstrumentFramesTheViewpointItsOwnWay) {
    auto framing = [&](const std::string& flute) {
        for (const Instrument3d& i : Manager().instruments)
            if (i.fluteName == flute) return i.viewpoints;
        throw std::runtime_error("no 3D instrument " + flute);
    };
    const ViewpointSet soprano = framing("SopranoBaroque"), whistle = framing("TinWhistleD");
    rig->Tap(PANORAMA);
    rig->Tap(PANORAMA);  // III, the left hand close, which the two frame differently
    ASSERT_NE(soprano.cameraZoom[2], whistle.cameraZoom[2]);
    for (const auto* set : {&whistle, &soprano}) {
        rig->Controller().SetFluteByName(set == &whistle ? "TinWhistleD" : "SopranoBaroque", false);
        EXPECT_EQ(Camera().CurrentPosition(), 2);
        EXPECT_EQ(rig->TextOf("Canvas/Safe/TextPositionCamera3D"), "III");
        EXPECT_EQ(Camera().main->LocalPosition(), set->panoramaPosiotions[2]);
        const auto& camera = rig->Get<engine::Camera>("3DInstrument/Rig/Camera3D");
        EXPECT_EQ(camera.FieldOfView(), set->cameraZoom[2]);
        EXPECT_EQ(camera.NarrowestAspect(), set->narrowestAspects[2]);
    }
}

// The legend's "Hole numbers" numbers the 3D model's holes too: beside each hole that faces the
// camera, inside the 3D view, none for a hole on the far side (the thumb hole seen from the
// front, the finger holes from the back).
TEST_F(Variant3dTest, HoleNumbersStandBesideTheHolesTheCameraSees) {
    rig->Tap(NUMBERS_BUTTON);
    rig->Frame();
    const boxes::Box view = boxes::WorldBox(boxes::RectOf(rig->Object("Canvas/View3D")));
    const std::string layer = "Canvas/Safe/Content/HoleNumbers/Layer/Number";
    auto shown = [&]() {
        std::string seen;
        for (size_t i = 0; i < Manager().holes.size(); ++i) {
            engine::GameObject* label = rig->world.Find(layer + std::to_string(i));
            bool on = label && label->ActiveInHierarchy();
            seen += on ? std::to_string(i) : "-";
            if (!on) continue;
            engine::Vec3 at = label->GetTransform()->Position();
            EXPECT_TRUE(at.x > view.left && at.x < view.right && at.y > view.bottom && at.y < view.top) << i;
        }
        return seen;
    };
    EXPECT_EQ(shown(), "-1234567");  // I: from the front
    rig->Tap(PANORAMA);
    rig->Frame();
    EXPECT_EQ(shown(), "0-------");  // II: from the back
    rig->Tap(NUMBERS_BUTTON);
    rig->Frame();
    EXPECT_EQ(shown(), "--------");
}

TEST_F(Variant3dTest, SevenPanoramaPressesStepThroughTheViewpointsBackToTheFirst) {
    const char* labels[] = {"II", "III", "IV", "V", "VI", "VII", "I"};
    engine::Vec3 first = Camera().main->LocalPosition();
    std::set<std::string> names;  // the caption names each viewpoint, each differently
    for (const char* label : labels) {
        rig->Tap(PANORAMA);
        EXPECT_EQ(rig->TextOf("Canvas/Safe/TextPositionCamera3D"), label);
        EXPECT_EQ(rig->TextOf("Canvas/Safe/ViewpointCaption/TextPositionCamera3DAlt"), label);
        EXPECT_FALSE(rig->TextOf(CAPTION_NAME).empty()) << label;
        names.insert(rig->TextOf(CAPTION_NAME));
    }
    EXPECT_EQ(names.size(), std::size(labels));
    EXPECT_EQ(Camera().CurrentPosition(), 0);
    EXPECT_EQ(Camera().main->LocalPosition(), first);
}

TEST_F(Variant3dTest, TheFreeButtonEntersAndLeavesTheFreeStateWithItsHint) {
    rig->Frame(30);  // the first release after the start would count as a double tap's second
    rig->Tap("Canvas/View3D/BtnFreeCamera");
    EXPECT_TRUE(Camera().IsCameraFree());
    EXPECT_EQ(rig->TextOf("Canvas/Safe/TextPositionCamera3D"), "Free");
    EXPECT_TRUE(rig->Shown("Canvas/View3D/FreeHint"));
    EXPECT_EQ(rig->TextOf(CAPTION_NAME), "");  // the hint says what the free camera is
    rig->Frame(30);
    rig->Tap(PANORAMA);  // the free camera keeps its pose
    EXPECT_TRUE(Camera().IsCameraFree());
    rig->Frame(30);
    rig->Tap("Canvas/View3D/BtnFreeCamera");
    EXPECT_FALSE(Camera().IsCameraFree());
    EXPECT_EQ(rig->TextOf("Canvas/Safe/TextPositionCamera3D"), "I");
    EXPECT_FALSE(rig->Shown("Canvas/View3D/FreeHint"));
    EXPECT_EQ(rig->TextOf(CAPTION_NAME), "Front: both hands");
}

TEST_F(Variant3dTest, TheViewIsOneCommandOnTheColumnThatAStillSceneRepeats) {
    Settle();
    auto views = Views();
    ASSERT_EQ(views.size(), 1u);
    const engine::View3d& view = *views[0].view3d;
    // The picture column, below the bar: 416 of 1080 units wide, 1920 - 276 high.
    EXPECT_EQ(view.x, 0);
    EXPECT_EQ(view.y, 276);
    EXPECT_EQ(view.width, 416);
    EXPECT_EQ(view.height, 1920 - 276);
    EXPECT_FALSE(view.orthographic);
    // Body, hands and the markers of the two closed holes.
    EXPECT_EQ(view.meshes.size(), 4u);
    rig->Frame(5);
    EXPECT_EQ(Views(), views) << "nothing moved, the command is the same";

    // A note change moves the fingers until they reach their new pose, then holds still again.
    rig->Controller().NextNote(false);
    rig->Frame(2);
    auto moving = Views();
    EXPECT_NE(moving, views);
    Settle();
    auto settled = Views();
    rig->Frame(3);
    EXPECT_EQ(Views(), settled);

    // Hidden hands leave the view.
    size_t withHands = settled[0].view3d->meshes.size();
    rig->Tap(HANDS_BUTTON);
    EXPECT_EQ(Views()[0].view3d->meshes.size(), withHands - 1);
}

// On every shape of screen the first viewpoint shows each finger whole to its knuckle,
// beside the instrument: the narrow portrait column widens its view to keep them in (the palms
// may leave the frame at the sides, as the forearms do).
TEST(Variant3dFramingTest, TheFirstViewpointKeepsEveryFingerInTheView) {
    const mainscene::Shipped screens[] = {
        {.width = 1080, .height = 1920, .variant3d = true},
        {.width = 1080, .height = 2400, .variant3d = true},
        {.width = 1600, .height = 900, .variant3d = true},
    };
    for (const auto& screen : screens) {
        auto rig = ShippedRig(screen);
        for (const char* flute : {"SopranoBaroque", "TinWhistleD"}) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " " + flute);
            rig->Controller().SetFluteByName(flute, false);
            rig->Frame(20);  // the fingers settle into the note's pose
            const Manager3dMode* manager = Manager3dMode::Instance();
            ASSERT_TRUE(manager && manager->handsMesh);
            const engine::SkinnedMeshRenderer& hands = *manager->handsMesh;
            const engine::Skeleton& skeleton = *hands.GetSkeleton();
            const std::vector<engine::Matrix4> skinning = hands.Placed().joints;
            const auto& camera = rig->Get<engine::Camera>("3DInstrument/Rig/Camera3D");
            int checked = 0;
            for (const char* side : {"L_", "R_"})
                for (const char* finger : {"Index", "Middle", "Ring", "Little"})
                    for (const char* joint : {"1", "2", "3"}) {
                        const std::string name = std::string(side) + finger + joint;
                        int j = skeleton.Find(name);
                        ASSERT_GE(j, 0) << name;
                        engine::Vec3 bound = skeleton.inverseBind[size_t(j)].Inverse().MultiplyPoint({0, 0, 0});
                        engine::Vec3 seen = camera.WorldToViewportPoint(skinning[size_t(j)].MultiplyPoint(bound));
                        EXPECT_TRUE(seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1)
                            << name << " at " << seen.x << ", " << seen.y;
                        ++checked;
                    }
            EXPECT_EQ(checked, 24);
        }
    }
}

// The 2D chart keeps the maker's logo under the instrument picture, which a tall phone shows
// whole, high above the screen's foot; the 3D view reaches down there, so the 3D variant puts
// the logo in the corner below the viewpoint's caption.
TEST(Variant3dFramingTest, OnATallPhoneTheLogoStandsInTheCornerBelowTheCaption) {
    auto rig = ShippedRig({.width = 1080, .height = 2400, .variant3d = true});
    auto box = [&](const char* path) { return boxes::WorldBox(boxes::RectOf(rig->Object(path))); };
    const boxes::Box logo = box("Canvas/Safe/Logo"), caption = box("Canvas/Safe/ViewpointCaption"),
                     room = box("Canvas/Safe");
    EXPECT_LE(logo.top, caption.bottom);
    EXPECT_LT(logo.bottom - room.bottom, 50);
    EXPECT_LT(logo.left - room.left, 50);
    auto flat = ShippedRig(1080, 2400);
    const boxes::Box logo2d = boxes::WorldBox(boxes::RectOf(flat->Object("Canvas/Safe/Logo")));
    EXPECT_GT(logo2d.bottom - room.bottom, 200) << "the 2D chart's logo stays under the picture";
}

// On landscape screens the play button stands, with the piano shown, where the arrangement
// leaves it room: under the middle of the 3D view, above the keyboard, while the keyboard lies
// along the bottom (3:2); where it stood with the piano hidden once the keyboard stands on its
// side (16:9, and a phone held sideways, where the note buttons are beside the chart), and
// the view keeps its full height. A window resized across the arrangements follows.
TEST(Variant3dFramingTest, BesideThePianoThePlayButtonStandsWhereTheArrangementLeavesRoom) {
    auto rig = ShippedRig({.width = 1500, .height = 1000, .variant3d = true});
    const char* piano = "Canvas/TopBar/Inner/Tabs/Piano";
    auto box = [&](const char* path) { return boxes::WorldBox(boxes::RectOf(rig->Object(path))); };
    struct Case {
        int width, height;
        bool underTheView;
    };
    for (const Case& c :
         {Case{1500, 1000, true}, Case{1920, 1080, false}, Case{2400, 1080, false}, Case{1500, 1000, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        rig->platform.SetScreenSize(c.width, c.height);
        rig->Frame(2);
        const boxes::Box alone = box("Canvas/Safe/Controls/Toolbox/Play"), fullView = box("Canvas/View3D");
        rig->Tap(piano);
        rig->Frame();
        const boxes::Box view = box("Canvas/View3D"), panel = box("Canvas/Safe/Piano/Panel"),
                         play = box("Canvas/Safe/Controls/Toolbox/Play"), info = box("Canvas/Safe/Content/Info");
        EXPECT_FALSE(boxes::Overlap(view, panel));
        EXPECT_FALSE(boxes::Overlap(view, play));
        EXPECT_FALSE(boxes::Overlap(info, play));
        if (c.underTheView) {
            EXPECT_LE(play.top, view.bottom);
            EXPECT_GE(play.bottom, panel.top);
            EXPECT_LT(std::abs((play.left + play.right) - (view.left + view.right)) / 2, view.Width() / 8)
                << "the button off the view's middle";
        } else {
            EXPECT_NEAR(play.left, alone.left, 0.05f);
            EXPECT_NEAR(play.top, alone.top, 0.05f);
            EXPECT_NEAR(view.bottom, fullView.bottom, 0.05f) << "the panel on its side leaves the view its height";
        }
        rig->Tap(piano);
    }
}

TEST(Variant2dTest, TheSceneBuildsNoneOfThe3dVariant) {
    auto rig = ShippedRig();
    EXPECT_EQ(Manager3dMode::Instance(), nullptr);
    EXPECT_EQ(rig->world.Find("3DInstrument"), nullptr);
    EXPECT_EQ(rig->Object("Canvas").Child(0)->Name(), "Background");
    EXPECT_TRUE(rig->Shown("Canvas/TopBar/Inner/TopBar 2D"));
    EXPECT_FALSE(rig->Shown("Canvas/TopBar3D"));
    EXPECT_FALSE(rig->Shown("Canvas/View3D"));
    EXPECT_TRUE(rig->Shown("Canvas/Safe/Content/BtnFlute"));
    for (const char* state : {"Closed", "Half", "Open"}) {
        EXPECT_TRUE(rig->Shown(LEGEND + state + "/Marker")) << state;
        EXPECT_FALSE(rig->Shown(LEGEND + state + "/Marker3D")) << state;
    }
    EXPECT_TRUE(rig->Object("Canvas/Safe/TextPositionCamera3D").ActiveSelf() == false);
    engine::DrawList list = engine::DrawListBuilder::Build(rig->world);
    EXPECT_TRUE(std::none_of(list.commands.begin(), list.commands.end(),
                             [](const auto& c) { return c.kind == engine::DrawCommand::Kind::View3d; }));
}

}  // namespace
