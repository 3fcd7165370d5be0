/*
 * Drives a ControlCamera through button calls, mouse taps and touches, and checks the pose of its
 * rig, the field of view and the label text. Make builds the scene and has to run before anything
 * else in a test, since it fills the pointers the other helpers use. ClickOnPannelPanorama steps
 * through the stored viewpoints, while EnterFreeCamera switches the free state on and off.
 * Gestures act only through the frames that the helpers run between input events, so the order of
 * event and frame is part of each test.
 */
#include "app/three_d/ControlCamera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../unit/UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "sdk/localization/Localization.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// A perspective camera on a rig with the three labels it finds by name, and `count` viewpoints:
// viewpoint i at (i, 0, 0), turned (0, 10 i, 0) (viewpoint 0 turned (5, 0, 0)), 20 + i degrees.
class ControlCameraTest : public uitest::UiFixture {
protected:
    // Replaces the default angles from the front: viewpoints beyond the end of the given list keep
    // the defaults.
    void Make(int count, std::vector<Vec3> angles = {}) {
        Localization::SetTable("English", {{"Free", "Free"}});
        // Created before the camera is activated, because it looks them up by name. The order
        // fixes the indices: 0 and 1 are the two position labels, 2 is the debug text.
        for (const char* name : {"TextPositionCamera3D", "TextPositionCamera3DAlt", "TextDebug"})
            labels.push_back(
                MakeRect(name, nullptr, {0, 0}, {100, 100})->GetGameObject()->AddComponent<engine::Text>());
        rig = world.CreateObject("Rig")->GetTransform();
        engine::GameObject* o = world.CreateObject("Camera3D", rig->GetGameObject());
        // Kept inactive while the component is added and filled, so that it first becomes active
        // with its viewpoints and rig in place.
        o->SetActive(false);
        auto* camera = o->AddComponent<engine::Camera>();
        camera->SetOrthographic(false);
        control = o->AddComponent<ControlCamera>();
        for (int i = 0; i < count; ++i) {
            // Three parallel lists: one index means one viewpoint, so each pass adds an entry to
            // all of them.
            control->panoramaPosiotions.push_back({float(i), 0, 0});
            control->panoramaAngel.push_back(i < int(angles.size()) ? angles[size_t(i)]
                                                                    : (i == 0 ? Vec3{5, 0, 0} : Vec3{0, 10.0f * i, 0}));
            control->cameraZoom.push_back(20.0f + i);
        }
        // The parent object is what moves and turns; the camera below it carries only the zoom.
        control->main = rig;
        o->SetActive(true);
        // The local variable hides the member of the same name, hence the explicit this.
        this->camera = camera;
    }
    std::string Label() const { return labels[0]->GetText(); }
    void ExpectViewpoint(int i, Vec3 angles) {
        EXPECT_EQ(rig->LocalPosition(), (Vec3{float(i), 0, 0}));
        Vec3 e = rig->LocalEulerAngles();
        // The expected angles take the same way through a quaternion as the real ones, so both
        // come out in the same form before they are compared.
        Vec3 expected = engine::Quat::Euler(angles).EulerAngles();
        EXPECT_NEAR(e.x, expected.x, 1e-3);
        EXPECT_NEAR(e.y, expected.y, 1e-3);
        EXPECT_NEAR(e.z, expected.z, 1e-3);
        EXPECT_FLOAT_EQ(camera->FieldOfView(), 20.0f + i);
    }
    // Touches in screen pixels, origin lower left.
    void Fingers(std::vector<Vec2> from, std::vector<Vec2> to) {
        // Finger i goes from from[i] to to[i] in a single frame, so the movement seen is the whole
        // difference: (200, 500) to (230, 520) is (30, 20). Both lists need the same length, or a
        // finger would stay down.
        for (size_t i = 0; i < from.size(); ++i) engine::Input::TouchDown(int(i), from[i]);
        Frame();
        for (size_t i = 0; i < to.size(); ++i) engine::Input::TouchMove(int(i), to[i]);
        Frame();
        for (size_t i = 0; i < to.size(); ++i) engine::Input::TouchUp(int(i), to[i]);
        Frame();
        // Long enough that the next gesture's release is no double tap.
        for (int i = 0; i < 20; ++i) Frame();
    }
    // Whether two taps `framesBetween` frames apart at a point leave the free state.
    bool DoubleTapLeaves(Vec2 where, int framesBetween) {
        Make(7);
        // Leaves viewpoint 0 first, so the "I" checked at the end has to come from leaving the
        // free state and not from the start.
        control->ClickOnPannelPanorama();
        control->EnterFreeCamera();
        // The last click starts at time 0: the first tap comes later than a double tap's gap.
        for (int i = 0; i < 20; ++i) Frame();
        TapAt(where);
        EXPECT_TRUE(control->IsCameraFree()) << "one tap is no double tap";
        // From the first release to the second, framesBetween + 2 frames pass: 6 for an argument
        // of 4 and 16 for 14.
        for (int i = 0; i < framesBetween; ++i) Frame();
        TapAt(where);
        // The label has to agree with the state whichever way the second tap went.
        EXPECT_EQ(Label(), control->IsCameraFree() ? "Free" : "I");
        return !control->IsCameraFree();
    }
    // Press and release each get a frame of their own, so the camera can see both.
    void TapAt(Vec2 screen) {
        engine::Input::MouseButtonDown(0, screen);
        Frame();
        engine::Input::MouseButtonUp(0, screen);
        Frame();
    }

    // These pointers do not own anything; the objects belong to the fixture's world.
    std::vector<engine::Text*> labels;
    engine::Transform* rig = nullptr;
    engine::Camera* camera = nullptr;
    ControlCamera* control = nullptr;
};

TEST_F(ControlCameraTest, TheCameraStartsAtTheFirstViewpointWithBothLabelsReadingI) {
    Make(7);
    ExpectViewpoint(0, {5, 0, 0});
    EXPECT_EQ(labels[0]->GetText(), "I");
    EXPECT_EQ(labels[1]->GetText(), "I");
}

TEST_F(ControlCameraTest, SevenPressesStepThroughEveryViewpointAndBackToTheFirst) {
    Make(7);
    const char* expected[] = {"II", "III", "IV", "V", "VI", "VII", "I"};
    for (int press = 1; press <= 7; ++press) {
        control->ClickOnPannelPanorama();
        EXPECT_EQ(Label(), expected[press - 1]);
        EXPECT_EQ(labels[1]->GetText(), expected[press - 1]);
        // The seventh press gives 7 % 7 = 0, the first viewpoint with its own special angles.
        int i = press % 7;
        ExpectViewpoint(i, i == 0 ? Vec3{5, 0, 0} : Vec3{0, 10.0f * i, 0});
    }
}

TEST_F(ControlCameraTest, TheEighthViewpointIsLabelledFreeAndLaterOnesAreUnlabelled) {
    Make(9);
    // Seven presses reach index 7, the eighth viewpoint. It is only labelled "Free";
    // EnterFreeCamera has not been called. Index 8 has no label, and the ninth press wraps round
    // to 0.
    for (int press = 0; press < 7; ++press) control->ClickOnPannelPanorama();
    EXPECT_EQ(Label(), "Free");
    control->ClickOnPannelPanorama();
    EXPECT_EQ(Label(), "");
    control->ClickOnPannelPanorama();
    EXPECT_EQ(Label(), "I");
}

TEST_F(ControlCameraTest, AZeroAngleTakesTheFirstViewpointsAnglesButItsOwnPlaceAndZoom) {
    // Viewpoint 1 is zero, 2 is below the threshold, 3 just above it (1e-5 squared is 1e-10).
    Make(4, {{5, 0, 0}, {0, 0, 0}, {0.000001f, 0, 0}, {0.00001f, 0, 0}});
    control->ClickOnPannelPanorama();
    ExpectViewpoint(1, {5, 0, 0});
    control->ClickOnPannelPanorama();
    // 1e-6 squared is 1e-12, which still counts as zero, so the first viewpoint's 5 degrees
    // appear. The tolerance of 1e-3 is far too small to confuse 5 degrees with the stored angle.
    ExpectViewpoint(2, {5, 0, 0});
    control->ClickOnPannelPanorama();
    ExpectViewpoint(3, {0.00001f, 0, 0});
}

TEST_F(ControlCameraTest, TheFreeCameraKeepsItsPoseAgainstThePanoramaButtonAndTheSecondPressReturns) {
    Make(7);
    control->ClickOnPannelPanorama();
    control->EnterFreeCamera();
    EXPECT_TRUE(control->IsCameraFree());
    EXPECT_EQ(Label(), "Free");
    control->ClickOnPannelPanorama();
    EXPECT_EQ(Label(), "Free");
    EXPECT_EQ(rig->LocalPosition(), (Vec3{1, 0, 0}));
    // The return goes to the first viewpoint, not to viewpoint 1, where the free state was
    // entered.
    control->EnterFreeCamera();
    EXPECT_FALSE(control->IsCameraFree());
    EXPECT_EQ(Label(), "I");
    ExpectViewpoint(0, {5, 0, 0});
}

TEST_F(ControlCameraTest, AQuickSecondTapInTheLowerLeftLeavesTheFreeState) {
    EXPECT_TRUE(DoubleTapLeaves({200, 400}, 4));
}

// Same place as the tap that does leave, so only the longer gap decides.
TEST_F(ControlCameraTest, TapsAQuarterSecondApartAreNoDoubleTap) { EXPECT_FALSE(DoubleTapLeaves({200, 400}, 14)); }

// Same timing as the tap that leaves; only the position differs, here and in the next test.
TEST_F(ControlCameraTest, ADoubleTapInTheRightHalfDoesNotLeave) { EXPECT_FALSE(DoubleTapLeaves({700, 400}, 4)); }

TEST_F(ControlCameraTest, ADoubleTapInTheTopFifteenPercentDoesNotLeave) {
    EXPECT_FALSE(DoubleTapLeaves({200, 1700}, 4));
}

TEST_F(ControlCameraTest, FreeFingersTurnPanAndZoomTheCamera) {
    Make(7);
    control->EnterFreeCamera();
    // One finger on the left half turns the rig; on the right half nothing happens.
    engine::Quat before = rig->Rotation();
    Fingers({{800, 500}}, {{820, 520}});
    // Compared exactly, since a finger on the right must not turn the rig even slightly.
    EXPECT_EQ(rig->Rotation(), before);
    Fingers({{200, 500}}, {{220, 530}});
    EXPECT_GT(engine::Quat::Angle(rig->Rotation(), before), 1);

    // Two fingers moving alike pan by the first finger's movement and never zoom.
    Vec3 at = rig->LocalPosition();
    float fov = camera->FieldOfView();
    Fingers({{200, 500}, {300, 700}}, {{230, 520}, {320, 760}});
    // The first finger moves (30, 20) pixels and the rig (0.3, 0.2), which is 0.01 units per
    // pixel, with screen height mapped to z. The second finger moves (20, 60), so the vertical gap
    // grows by 40 pixels, and still nothing zooms because both move the same way.
    EXPECT_NEAR(rig->LocalPosition().x, at.x + 0.3f, 1e-4);
    EXPECT_NEAR(rig->LocalPosition().z, at.z + 0.2f, 1e-4);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), fov);

    // Moving apart only sideways neither pans nor zooms.
    at = rig->LocalPosition();
    // The gap grows from 100 to 200 pixels, but only horizontally.
    Fingers({{200, 500}, {300, 500}}, {{150, 500}, {350, 500}});
    EXPECT_EQ(rig->LocalPosition(), at);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), fov);

    // Spreading vertically zooms in by 0.04 degrees per pixel, down to 6 at most.
    Fingers({{200, 800}, {200, 1000}}, {{200, 790}, {200, 1010}});
    // The vertical gap grows from 200 to 220 pixels, so the view narrows by 20 * 0.04 = 0.8
    // degrees.
    EXPECT_NEAR(camera->FieldOfView(), fov - 20 * 0.04f, 1e-3);
    // The gap grows by 1790 pixels, worth 71.6 degrees, far more than is left above the lower
    // limit.
    Fingers({{200, 100}, {200, 200}}, {{200, 10}, {200, 1900}});
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 6);
    // The same 71.6 degrees back from 6 would give 77.6, so the result stops at the upper limit of
    // 75.
    Fingers({{200, 10}, {200, 1900}}, {{200, 100}, {200, 200}});
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 75);
}

}  // namespace
