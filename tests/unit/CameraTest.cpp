#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public uitest::UiFixture {
protected:
    CameraTest() {
        engine::GameObject* o = world.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->GetTransform()->SetPosition({0, 0, -10});
        camera = o->AddComponent<Camera>();
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, TheDefaultMainCameraSeesWorldPointsAsCanvasPoints) {
    const Vec2 screens[] = {{1080, 1920}, {1440, 3040}, {1536, 2048}, {540, 960}};
    for (Vec2 size : screens) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        engine::Screen::SetFallbackSize(static_cast<int>(size.x), static_cast<int>(size.y));
        Frame();
        ASSERT_EQ(Camera::Main(), camera);
        EXPECT_NEAR(camera->OrthographicSize(), canvas->CanvasSize().y / 2, 1e-3);
        EXPECT_EQ(camera->PixelWidth(), static_cast<int>(size.x));
        EXPECT_NEAR(camera->Aspect(), size.x / size.y, 1e-6);
        for (Vec2 screen : {Vec2{0, 0}, Vec2{size.x, size.y}, Vec2{size.x * 0.3f, size.y * 0.8f}}) {
            Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 10});
            Vec3 onCanvas = canvas->ScreenToWorldPoint(screen);
            ExpectNear({world.x, world.y, 0}, {onCanvas.x, onCanvas.y, 0});
            EXPECT_NEAR(world.z, 0, 1e-4) << "ten units in front of the camera is the canvas plane";
        }
    }
}

TEST_F(CameraTest, AnExplicitSizeEndsTheCanvasMatch) {
    camera->SetOrthographicSize(5);
    EXPECT_FALSE(camera->MatchCanvas());
    ExpectNear(camera->ScreenToWorldPoint({1080, 1920, 0}), {5 * 1080.0f / 1920, 5, -10}, 1e-4f);
    ExpectNear(camera->ViewportToWorldPoint({0, 0.5f, 3}), {-5 * 1080.0f / 1920, 0, -7}, 1e-4f);
}

TEST_F(CameraTest, ScreenToWorldRoundTripsInBothProjections) {
    struct Case {
        const char* name;
        bool orthographic;
        Vec3 position;
        Vec3 euler;
    };
    const Case cases[] = {
        {"orthographic, turned about z", true, {3, -2, -10}, {0, 0, 30}},
        {"perspective, straight ahead", false, {0, 0, -10}, {0, 0, 0}},
        {"perspective, turned", false, {1, 2, -5}, {20, -35, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->SetOrthographic(c.orthographic);
        camera->SetFieldOfView(40);
        camera->GetTransform()->SetPosition(c.position);
        camera->GetTransform()->SetEulerAngles(c.euler);
        for (Vec3 screen : {Vec3{0, 0, 1}, Vec3{540, 960, 25}, Vec3{1000, 100, 4}}) {
            Vec3 world = camera->ScreenToWorldPoint(screen);
            ExpectNear(camera->WorldToScreenPoint(world), screen);
            ExpectNear(camera->ViewportToScreenPoint(camera->WorldToViewportPoint(world)), screen);
        }
    }
}

TEST_F(CameraTest, PerspectiveFieldOfViewSpansTheScreenHeight) {
    camera->SetOrthographic(false);
    camera->SetFieldOfView(90);  // at distance d the view is 2d high
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 1, 10}), {0, 10, 0}, 1e-4f);
    ExpectNear(camera->ViewportToWorldPoint({1, 0.5f, 10}), {10 * 1080.0f / 1920, 0, 0}, 1e-4f);
    camera->SetFieldOfView(500);
    EXPECT_EQ(camera->FieldOfView(), 179);
}

// A viewport narrower than the camera's narrowest aspect sees as wide as that aspect would at
// the same field of view; a wider one keeps its field of view (the screen is 1080 x 1920).
TEST_F(CameraTest, ANarrowViewportKeepsTheWidthOfTheNarrowestAspect) {
    struct Case {
        float narrowest;
        float halfHeight, halfWidth;  // at distance 10 with a 90-degree field of view
    };
    const Case cases[] = {
        {0, 10, 10 * 0.5625f},
        {0.5f, 10, 10 * 0.5625f},
        {1.125f, 20, 10 * 1.125f},
        {2.25f, 40, 10 * 2.25f},
    };
    camera->SetOrthographic(false);
    camera->SetFieldOfView(90);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.narrowest);
        camera->SetNarrowestAspect(c.narrowest);
        ExpectNear(camera->ViewportToWorldPoint({0.5f, 1, 10}), {0, c.halfHeight, 0}, 1e-3f);
        ExpectNear(camera->ViewportToWorldPoint({1, 0.5f, 10}), {c.halfWidth, 0, 0}, 1e-3f);
        EXPECT_EQ(camera->FieldOfView(), 90);
        Vec3 corner{c.halfWidth, c.halfHeight, 0};
        ExpectNear(camera->WorldToViewportPoint(corner), {1, 1, 10}, 1e-4f);
    }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndLookForward) {
    engine::Ray straight = camera->ScreenPointToRay({540, 960});
    ExpectNear(straight.origin, {0, 0, -10 + camera->NearClipPlane()}, 1e-4f);
    ExpectNear(straight.direction, {0, 0, 1}, 1e-5f);
    camera->SetOrthographic(false);
    engine::Ray slanted = camera->ScreenPointToRay({1080, 960});
    EXPECT_GT(slanted.direction.x, 0);
    EXPECT_NEAR(slanted.direction.Length(), 1, 1e-5);
    Vec3 far = slanted.GetPoint(50);
    EXPECT_NEAR(camera->WorldToScreenPoint(far).x, 1080, 0.05);
}

TEST_F(CameraTest, OnlyAnEnabledCameraTaggedMainCameraIsTheMainOne) {
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    camera->SetEnabled(true);
    camera->GetGameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
