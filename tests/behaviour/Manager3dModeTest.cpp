// The 3D variant of the shipped main scene (the user's remembered choice, the built models):
// what the variant builds and hides, the hands' animation per fingering, the hands button, the
// instrument change, the panorama button, and the 3D view as one draw-list command that an
// unchanged scene repeats. And the 2D variant, which builds none of it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/three_d/ControlCamera.h"
#include "app/three_d/Manager3dMode.h"
#include "app/three_d/Manager3dVersion.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Text.h"

namespace {

using mainscene::MainSceneRig;
using mainscene::ShippedRig;

constexpr const char* PANORAMA = "Canvas/ButtonPanorama";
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
    EXPECT_EQ(rig->TextOf("Canvas/Safe/TextPositionCamera3D"), "I");
    EXPECT_EQ(rig->TextOf("Canvas/View3D/Badge/TextPositionCamera3DAlt"), "I");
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

TEST_F(Variant3dTest, ThePianoPanelDoesNotBringThePictureBack) {
    const char* piano = "Canvas/TopBar/Inner/Tabs/Piano";
    rig->Tap(piano);
    rig->Tap(piano);
    EXPECT_FALSE(rig->Shown("Canvas/Safe/Content/BtnFlute"));
    EXPECT_TRUE(rig->Shown("Canvas/Safe/Controls/Toolbox/Previous"));
}

TEST_F(Variant3dTest, SevenPanoramaPressesStepThroughTheViewpointsBackToTheFirst) {
    const char* labels[] = {"II", "III", "IV", "V", "VI", "VII", "I"};
    engine::Vec3 first = Camera().main->LocalPosition();
    for (const char* label : labels) {
        rig->Tap(PANORAMA);
        EXPECT_EQ(rig->TextOf("Canvas/Safe/TextPositionCamera3D"), label);
    }
    EXPECT_EQ(Camera().CurrentPosition(), 0);
    EXPECT_EQ(Camera().main->LocalPosition(), first);
}

TEST_F(Variant3dTest, TheFreeButtonEntersAndLeavesTheFreeStateWithItsHint) {
    rig->Frame(30);  // the first release after the start would count as a double tap's second
    rig->Tap("Canvas/View3D/BtnFreeCamera");
    EXPECT_TRUE(Camera().IsCameraFree());
    EXPECT_EQ(rig->TextOf("Canvas/Safe/TextPositionCamera3D"), "Free");
    EXPECT_TRUE(rig->Shown("Canvas/View3D/FreeHint"));
    rig->Frame(30);
    rig->Tap(PANORAMA);  // the free camera keeps its pose
    EXPECT_TRUE(Camera().IsCameraFree());
    rig->Frame(30);
    rig->Tap("Canvas/View3D/BtnFreeCamera");
    EXPECT_FALSE(Camera().IsCameraFree());
    EXPECT_EQ(rig->TextOf("Canvas/Safe/TextPositionCamera3D"), "I");
    EXPECT_FALSE(rig->Shown("Canvas/View3D/FreeHint"));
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

TEST(Variant2dTest, TheSceneBuildsNoneOfThe3dVariant) {
    auto rig = ShippedRig();
    EXPECT_EQ(Manager3dMode::Instance(), nullptr);
    EXPECT_EQ(rig->world.Find("3DInstrument"), nullptr);
    EXPECT_EQ(rig->Object("Canvas").Child(0)->Name(), "Background");
    EXPECT_TRUE(rig->Shown("Canvas/TopBar/Inner/TopBar 2D"));
    EXPECT_FALSE(rig->Shown("Canvas/TopBar3D"));
    EXPECT_FALSE(rig->Shown("Canvas/View3D"));
    EXPECT_TRUE(rig->Shown("Canvas/Safe/Content/BtnFlute"));
    EXPECT_TRUE(rig->Object("Canvas/Safe/TextPositionCamera3D").ActiveSelf() == false);
    engine::DrawList list = engine::DrawListBuilder::Build(rig->world);
    EXPECT_TRUE(std::none_of(list.commands.begin(), list.commands.end(),
                             [](const auto& c) { return c.kind == engine::DrawCommand::Kind::View3d; }));
}

}  // namespace
