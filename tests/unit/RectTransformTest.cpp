#include "engine/scene/RectTransform.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float EPS = 1e-3f;

::testing::AssertionResult Near(Vec3 actual, Vec3 expected) {
    if ((actual - expected).Length() <= EPS) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

using Corners = std::array<Vec3, 4>;  // lower left, upper left, upper right, lower right

::testing::AssertionResult NearCorners(const Corners& actual, const Corners& expected) {
    for (size_t i = 0; i < 4; ++i)
        if (auto r = Near(actual[i], expected[i]); !r) return r << " at corner " << i;
    return ::testing::AssertionSuccess();
}

Corners WorldCorners(const RectTransform& rect) {
    Corners c;
    rect.GetWorldCorners(c.data());
    return c;
}

// A canvas-sized parent rectangle of 800 × 600 around its centre, at the world origin:
// its rectangle runs from (-400, -300) to (400, 300).
class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() {
        engine::Log::SetConsoleEnabled(false);
        canvas = world.CreateObject("Canvas")->AddComponent<RectTransform>();
        canvas->SetSizeDelta({800, 600});
    }
    ~RectTransformTest() override { engine::Log::SetConsoleEnabled(true); }

    RectTransform* Child(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta,
                         RectTransform* parent = nullptr) {
        auto* rect =
            world.CreateObject("Child", (parent ? parent : canvas)->GetGameObject())->AddComponent<RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(anchoredPosition);
        rect->SetSizeDelta(sizeDelta);
        return rect;
    }

    engine::World world;
    engine::LogCapture log;
    RectTransform* canvas = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect rect;                   // in the child's own space
        Vec3 localPosition;          // of the pivot, in the parent's space
        Vec3 lowerLeft, upperRight;  // world corners
    };
    const Case cases[] = {
        {"fixed at the upper right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 50},
         {-100, -50, 100, 50},
         {390, 290, 0},
         {290, 240, 0},
         {390, 290, 0}},
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {-50, -50, 100, 100},
         {0, 0, 0},
         {-50, -50, 0},
         {50, 50, 0}},
        {"stretched both ways with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {5, 5},
         {-20, -40},
         {-390, -280, 780, 560},
         {5, 5, 0},
         {-385, -275, 0},
         {395, 285, 0}},
        // Anchors from 200 to 600 of the width along the bottom edge; pivot at the lower left.
        {"stretched along the bottom",
         {0.25f, 0},
         {0.75f, 0},
         {0, 0},
         {0, 20},
         {10, 40},
         {0, 0, 410, 40},
         {-200, -280, 0},
         {-200, -280, 0},
         {210, -240, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rect = Child(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
        EXPECT_EQ(rect->GetRect(), c.rect);
        EXPECT_EQ(rect->RectWidth(), c.rect.width);
        EXPECT_EQ(rect->RectHeight(), c.rect.height);
        EXPECT_TRUE(Near(rect->LocalPosition(), c.localPosition));
        Corners corners = WorldCorners(*rect);
        EXPECT_TRUE(Near(corners[0], c.lowerLeft));
        EXPECT_TRUE(Near(corners[2], c.upperRight));
        EXPECT_TRUE(Near(corners[1], {c.lowerLeft.x, c.upperRight.y, 0}));
        EXPECT_TRUE(Near(corners[3], {c.upperRight.x, c.lowerLeft.y, 0}));
    }
}

TEST_F(RectTransformTest, TheParentsPivotAndSizeMoveItsChildren) {
    RectTransform* stretched = Child({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
    RectTransform* centred = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    canvas->SetSizeDelta({1000, 500});
    EXPECT_EQ(stretched->RectWidth(), 980);
    EXPECT_EQ(stretched->RectHeight(), 500);

    // With the parent's pivot at its lower left its rectangle runs from (0, 0) to (1000, 500).
    canvas->SetPivot({0, 0});
    EXPECT_EQ(canvas->GetRect(), (Rect{0, 0, 1000, 500}));
    EXPECT_TRUE(Near(centred->LocalPosition(), {500, 250, 0}));
}

TEST_F(RectTransformTest, UnderAParentWithoutARectangleTheAnchorsSpanNothing) {
    engine::GameObject* plain = world.CreateObject("Plain");
    auto* rect = world.CreateObject("Rect", plain)->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({30, 40});
    rect->SetAnchoredPosition({3, 4});
    EXPECT_EQ(rect->GetRect(), (Rect{-15, -20, 30, 40}));
    EXPECT_TRUE(Near(rect->LocalPosition(), {3, 4, 0}));
}

TEST_F(RectTransformTest, SetLocalPositionMovesTheAnchoredPositionAndKeepsDepth) {
    RectTransform* rect = Child({1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    rect->SetLocalPosition({100, 50, 7});
    EXPECT_EQ(rect->AnchoredPosition(), Vec2(-300, -250));
    EXPECT_TRUE(Near(rect->LocalPosition(), {100, 50, 7}));
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsSetsTheSizeWhateverTheAnchors) {
    RectTransform* rect = Child({0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect->SetSizeWithCurrentAnchors(0, 300);
    rect->SetSizeWithCurrentAnchors(1, 100);
    EXPECT_EQ(rect->SizeDelta(), Vec2(-100, -500));
    EXPECT_EQ(rect->RectWidth(), 300);
    EXPECT_EQ(rect->RectHeight(), 100);

    RectTransform* fixed = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    fixed->SetSizeWithCurrentAnchors(0, 64);
    EXPECT_EQ(fixed->SizeDelta(), Vec2(64, 10));
}

TEST_F(RectTransformTest, WorldCornersFollowRotationAndScaleOfTheChain) {
    canvas->SetLocalPosition({100, 0, 0});
    canvas->SetLocalScale({2, 2, 2});
    RectTransform* rect = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    rect->SetLocalEulerAngles({0, 0, 90});
    // Own corners (±50, ±25) turned a quarter to the left, doubled, moved 100 along x.
    EXPECT_TRUE(NearCorners(WorldCorners(*rect), {Vec3{150, -100, 0}, {50, -100, 0}, {50, 100, 0}, {150, 100, 0}}));
}

TEST_F(RectTransformTest, SetPivotKeepingRectLeavesTheCornersWhereTheyWere) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax;
        Vec3 euler, scale;
    };
    const Case cases[] = {
        {"fixed anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}},
        {"fixed anchors, turned and scaled", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0, 30}, {2, 1, 1}},
        {"stretched anchors", {0.1f, 0.2f}, {0.6f, 0.9f}, {0, 0, 0}, {1, 1, 1}},
        {"stretched anchors, turned and scaled", {0.1f, 0.2f}, {0.6f, 0.9f}, {0, 0, -45}, {1, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rect = Child(c.anchorMin, c.anchorMax, {0.5f, 0.5f}, {10, 20}, {200, 100});
        rect->SetLocalEulerAngles(c.euler);
        rect->SetLocalScale(c.scale);
        Corners before = WorldCorners(*rect);
        for (Vec2 pivot : {Vec2{0, 0}, Vec2{1, 0.25f}}) {
            rect->SetPivotKeepingRect(pivot);
            EXPECT_EQ(rect->Pivot(), pivot);
            EXPECT_TRUE(NearCorners(WorldCorners(*rect), before));
        }
    }
    // Fixed anchors, no turn: the pivot moves from the centre to the lower left, 100 left
    // and 50 down.
    RectTransform* plain = Child({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100});
    plain->SetPivotKeepingRect({0, 0});
    EXPECT_EQ(plain->AnchoredPosition(), Vec2(-90, -30));
}

}  // namespace
