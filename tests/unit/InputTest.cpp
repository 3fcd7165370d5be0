#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, KeyPressedAndReleasedBetweenFramesShowsDownAndUpInOneFrame) {
    Input::KeyDown("S");
    Input::KeyUp("S");
    EXPECT_FALSE(Input::GetKeyDown("S")) << "events wait for the next frame";
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown("S"));
    EXPECT_TRUE(Input::GetKeyUp("S"));
    EXPECT_FALSE(Input::GetKey("S"));
    EXPECT_TRUE(Input::AnyKeyDown());
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown("S"));
    EXPECT_FALSE(Input::GetKeyUp("S"));
}

TEST_F(InputTest, HeldKeyGoesDownOnceAndNamesIgnoreCase) {
    Input::KeyDown("Escape");
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    Input::KeyDown("Escape");  // key repeat of the window system
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetKey("ESCAPE"));
    EXPECT_TRUE(Input::AnyKey());
    Input::KeyUp("Escape");
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
    EXPECT_FALSE(Input::GetKey("Escape"));
    EXPECT_FALSE(Input::GetKey("Space"));
}

TEST_F(InputTest, ReleaseAndPressAgainWithinOneFrameStaysHeld) {
    Input::MouseButtonDown(0, {10, 10});
    Input::BeginFrame();
    Input::MouseButtonUp(0, {10, 10});
    Input::MouseButtonDown(0, {20, 30});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(20, 30));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(7)) << "unknown buttons are never held";
}

TEST_F(InputTest, QuickTouchIsBeganThenEndedAndPressesTheMouseWithinItsFrame) {
    Input::TouchDown(3, {100, 200});
    Input::TouchUp(3, {104, 200});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 200));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(104, 200));

    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(4, 0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TouchPhasesAndMovement) {
    Input::TouchDown(1, {10, 10});
    Input::BeginFrame();
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::TouchMove(1, {15, 10});
    Input::TouchMove(1, {15, 22});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(5, 12));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));
    Input::TouchCancel(1);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, OnlyTheFirstFingerActsAsTheMouse) {
    Input::TouchDown(1, {10, 10});
    Input::TouchDown(2, {500, 500});
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::MousePosition(), Vec2(10, 10));
    Input::TouchMove(2, {600, 600});
    Input::TouchUp(2, {600, 600});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(10, 10));
}

TEST_F(InputTest, WithoutMouseSimulationTouchesLeaveTheMouseAlone) {
    Input::SetSimulateMouseWithTouches(false);
    Input::TouchDown(1, {10, 10});
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vec2(0, 0));
    Input::Reset();
    EXPECT_TRUE(Input::SimulateMouseWithTouches());
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace engine
