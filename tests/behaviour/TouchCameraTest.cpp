#include "app/three_d/TouchCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../unit/UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// An orthographic camera of half-height 5 on the 1080 x 1920 screen, moved by its fingers.
class TouchCameraTest : public uitest::UiFixture {
protected:
    TouchCameraTest() {
        engine::GameObject* o = world.CreateObject("PhotoCamera");
        camera = o->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5);
        o->GetTransform()->SetPosition({0, 0, -10});
        o->AddComponent<TouchCamera>();
        t = o->GetTransform();
    }
    // One frame with these fingers down (ids 0, 1, ...), where they are now.
    void Touches(std::vector<Vec2> at) {
        for (size_t i = 0; i < at.size(); ++i) {
            if (i >= down.size()) {
                engine::Input::TouchDown(int(i), at[i]);
                down.push_back(at[i]);
            } else {
                engine::Input::TouchMove(int(i), at[i]);
                down[i] = at[i];
            }
        }
        while (down.size() > at.size()) {
            engine::Input::TouchUp(int(down.size() - 1), down.back());
            down.pop_back();
        }
        Frame();
    }
    Vec3 WorldUnder(Vec2 screen) const { return camera->ScreenToWorldPoint({screen.x, screen.y, 10}); }

    engine::Camera* camera = nullptr;
    engine::Transform* t = nullptr;
    std::vector<Vec2> down;
};

TEST_F(TouchCameraTest, OneFingerDragsTheViewWithTheFinger) {
    Touches({{500, 900}});
    Touches({{500, 900}});
    EXPECT_EQ(t->Position(), (Vec3{0, 0, -10})) << "a still finger moves nothing";
    Touches({{500, 960}});
    // 60 pixels up: the camera goes down by 2 * 60 * 5 / 1920 world units.
    EXPECT_NEAR(t->Position().y, -2 * 60 * 5 / 1920.0f, 1e-5);
    EXPECT_NEAR(t->Position().x, 0, 1e-6);
}

TEST_F(TouchCameraTest, PuttingDownOrLiftingASecondFingerMovesNothing) {
    Touches({{500, 900}});
    Touches({{520, 900}});
    Vec3 at = t->Position();
    Touches({{520, 900}, {700, 1200}});
    EXPECT_EQ(t->Position(), at);
    Touches({{520, 900}});
    Touches({{520, 900}});
    // (The frame of the lift still sees both fingers, unmoved: the pinch's two steps cancel.)
    EXPECT_NEAR((t->Position() - at).Length(), 0, 1e-6) << "the remaining finger is recorded first";
    Touches({{520, 960}});
    EXPECT_NE(t->Position(), at) << "then it drags";
}

TEST_F(TouchCameraTest, SpreadingToTwiceTheDistanceHalvesTheSizeAndKeepsThePointUnderTheFingers) {
    Vec2 a{440, 900}, b{640, 1100};
    Touches({a, b});
    Vec3 under = WorldUnder((a + b) / 2);
    Vec2 mid = (a + b) / 2 + Vec2{30, -20};
    Vec2 half = (b - a);
    Touches({mid - half, mid + half});
    EXPECT_NEAR(camera->OrthographicSize(), 2.5f, 1e-4);
    Vec3 now = WorldUnder(mid);
    EXPECT_NEAR(now.x, under.x, 1e-3);
    EXPECT_NEAR(now.y, under.y, 1e-3);
}

TEST_F(TouchCameraTest, TurningTheFingersRollsTheCameraByTheAngleBetweenThem) {
    Vec2 mid{540, 960};
    Touches({mid + Vec2{-100, 0}, mid + Vec2{100, 0}});
    float a = 30 * 3.14159265f / 180;
    Vec2 turned{100 * std::cos(a), 100 * std::sin(a)};
    Touches({mid - turned, mid + turned});
    Vec3 right = t->Rotation() * Vec3{1, 0, 0};
    EXPECT_NEAR(std::abs(std::atan2(right.y, right.x)) * 180 / 3.14159265f, 30, 0.05);
    EXPECT_NEAR(camera->OrthographicSize(), 5, 1e-4) << "same distance, same size";
}

TEST_F(TouchCameraTest, AThirdFingerChangesNothingAndFingersOnOnePixelAreSkipped) {
    Touches({{400, 900}, {600, 900}, {100, 100}});
    Touches({{350, 900}, {650, 900}, {900, 1800}});
    float withThird = camera->OrthographicSize();
    EXPECT_NEAR(withThird, 5 * 200 / 300.0f, 1e-4);
    Touches({});
    Touches({{500, 900}, {500, 900}});
    Touches({{500, 900}, {500, 900}});
    Touches({{450, 900}, {550, 900}});
    EXPECT_TRUE(std::isfinite(camera->OrthographicSize()));
    EXPECT_NEAR(camera->OrthographicSize(), withThird, 1e-4) << "the frames on one pixel only recorded";
}

}  // namespace
