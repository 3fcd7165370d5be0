#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The left, top, right and bottom edges of a rectangle in canvas units.
struct Edges {
    float left, top, right, bottom;
};

Edges EdgesOf(const engine::RectTransform& rect) {
    Vec3 c[4];
    rect.GetWorldCorners(c);
    return {c[0].x, c[1].y, c[2].x, c[0].y};
}

void ExpectEdges(const engine::RectTransform& rect, Edges expected) {
    Edges e = EdgesOf(rect);
    EXPECT_NEAR(e.left, expected.left, 1e-3);
    EXPECT_NEAR(e.top, expected.top, 1e-3);
    EXPECT_NEAR(e.right, expected.right, 1e-3);
    EXPECT_NEAR(e.bottom, expected.bottom, 1e-3);
}

class UiCanvasTest : public uitest::UiFixture {};

TEST_F(UiCanvasTest, ScalesTheReferenceResolutionOntoPhonesAndTablets) {
    struct Case {
        int width, height;
        float scale;
        Vec2 canvasSize;
    };
    const Case cases[] = {
        {1080, 1920, 1, {1080, 1920}},
        {540, 960, 0.5f, {1080, 1920}},
        {1440, 3040, 4.0f / 3, {1080, 2280}},        // tall phone: width decides, more height
        {1536, 2048, 2048.0f / 1920, {1440, 1920}},  // tablet: height decides, more width
        {1920, 1080, 1080.0f / 1920, {3413.33f, 1920}},
    };
    engine::RectTransform* fill = MakeRect("Fill", nullptr, {0, 0}, {0, 0});
    fill->SetAnchors({0, 0}, {1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetFallbackSize(c.width, c.height);
        Frame();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4);
        EXPECT_NEAR(canvas->CanvasSize().x, c.canvasSize.x, 0.01);
        EXPECT_NEAR(canvas->CanvasSize().y, c.canvasSize.y, 0.01);
        EXPECT_NEAR(fill->RectWidth(), c.canvasSize.x, 0.01) << "the canvas rectangle follows the screen";
        EXPECT_NEAR(fill->RectHeight(), c.canvasSize.y, 0.01);
        EXPECT_GE(fill->RectWidth(), 1080 - 0.01) << "the reference area always fits";
        EXPECT_GE(fill->RectHeight(), 1920 - 0.01);
    }
}

TEST(UiCanvasScale, MatchModes) {
    using engine::ScreenMatchMode;
    auto ScaleFactorFor = [](Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
        return engine::CanvasScaling{reference, mode, match}.ScaleFactor(screen);
    };
    const Vec2 tablet{1536, 2048}, reference{1080, 1920};
    EXPECT_NEAR(ScaleFactorFor(tablet, reference, ScreenMatchMode::MatchWidthOrHeight, 0), 1536.0f / 1080, 1e-5);
    EXPECT_NEAR(ScaleFactorFor(tablet, reference, ScreenMatchMode::MatchWidthOrHeight, 1), 2048.0f / 1920, 1e-5);
    EXPECT_NEAR(ScaleFactorFor(tablet, reference, ScreenMatchMode::MatchWidthOrHeight, 0.5f),
                std::sqrt(1536.0f / 1080 * 2048.0f / 1920), 1e-5)
        << "the blend is geometric";
    EXPECT_NEAR(ScaleFactorFor(tablet, reference, ScreenMatchMode::Shrink, 0), 1536.0f / 1080, 1e-5);
    EXPECT_NEAR(ScaleFactorFor(tablet, reference, ScreenMatchMode::Expand, 0), 2048.0f / 1920, 1e-5);
    EXPECT_EQ(ScaleFactorFor(tablet, {0, 0}, ScreenMatchMode::Expand, 0), 1)
        << "a broken reference does not divide by 0";
}

TEST_F(UiCanvasTest, ScreenPointsAndCanvasPoints) {
    engine::Screen::SetFallbackSize(540, 960);
    Frame();
    Vec3 centre = canvas->ScreenToWorldPoint({270, 480});
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    Vec3 corner = canvas->ScreenToWorldPoint({540, 0});
    EXPECT_NEAR(corner.x, 540, 1e-3);
    EXPECT_NEAR(corner.y, -960, 1e-3);
    Vec2 back = canvas->WorldToScreenPoint({-540, 960, 0});
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 960, 1e-3);
}

TEST_F(UiCanvasTest, ANestedCanvasDoesNotResizeItself) {
    engine::RectTransform* inner = MakeRect("Inner", nullptr, {100, 0}, {300, 200});
    auto* nested = inner->GetGameObject()->AddComponent<engine::Canvas>();
    Frame();
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_TRUE(canvas->IsRootCanvas());
    EXPECT_EQ(inner->RectWidth(), 300);
    EXPECT_EQ(engine::Canvas::RootCanvasesInDrawOrder(world), std::vector<engine::Canvas*>{canvas});
}

class UiLayoutTest : public uitest::UiFixture {
protected:
    UiLayoutTest() {
        // A 1000 × 300 row whose top left corner is at (-500, 150).
        row = MakeRect("Row", nullptr, {0, 0}, {1000, 300});
        layout = row->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        layout->padding = {10, 0, 20, 0};
        layout->spacing = 5;
        layout->childForceExpandWidth = false;
        layout->childForceExpandHeight = false;
    }
    // Keys of two widths, as a piano row has.
    void MakeKeys() {
        keys = {MakeRect("C", row->GetGameObject(), {0, 0}, {100, 200}),
                MakeRect("D", row->GetGameObject(), {0, 0}, {60, 200}),
                MakeRect("E", row->GetGameObject(), {0, 0}, {100, 200})};
    }
    engine::RectTransform* row = nullptr;
    engine::HorizontalLayoutGroup* layout = nullptr;
    std::vector<engine::RectTransform*> keys;
};

TEST_F(UiLayoutTest, ChildrenKeepTheirWidthsInARow) {
    MakeKeys();
    keys[1]->SetPivot({0, 1});  // pivots do not move the placement
    Frame();
    ExpectEdges(*keys[0], {-490, 130, -390, -70});
    ExpectEdges(*keys[1], {-385, 130, -325, -70});
    ExpectEdges(*keys[2], {-320, 130, -220, -70});
}

TEST_F(UiLayoutTest, AlignmentPlacesTheRowAndEachChildAcrossIt) {
    MakeKeys();
    keys[1]->SetSizeDelta({60, 100});
    layout->childAlignment = engine::TextAlignment::MiddleCenter;
    Frame();
    // Content 270 wide in 990: starts 360 after the padding; inner height 280 from y = 130.
    ExpectEdges(*keys[0], {-130, 90, -30, -110});
    ExpectEdges(*keys[1], {-25, 40, 35, -60});
    layout->childAlignment = engine::TextAlignment::LowerRight;
    Frame();
    ExpectEdges(*keys[2], {400, 50, 500, -150});
    ExpectEdges(*keys[1], {335, -50, 395, -150});
}

TEST_F(UiLayoutTest, ControlledAndExpandedChildrenShareTheRow) {
    MakeKeys();
    layout->childControlWidth = true;
    layout->childForceExpandWidth = true;
    layout->childControlHeight = true;
    layout->childForceExpandHeight = true;
    Frame();
    const float width = (990 - 10) / 3.0f;
    ExpectEdges(*keys[0], {-490, 130, -490 + width, -150});
    ExpectEdges(*keys[2], {500 - width, 130, 500, -150});
}

TEST_F(UiLayoutTest, ExpandingWithoutControlSpreadsTheSlots) {
    MakeKeys();
    layout->childForceExpandWidth = true;
    Frame();
    // 990 - 270 = 720 spare units: slots 240 wider; children sit at their slot's left, the
    // last slot ends at the row's right edge.
    ExpectEdges(*keys[0], {-490, 130, -390, -70});
    ExpectEdges(*keys[1], {-145, 130, -85, -70});
    ExpectEdges(*keys[2], {160, 130, 260, -70});
}

TEST_F(UiLayoutTest, RecalculatesWhenChildrenChange) {
    MakeKeys();
    Frame();
    keys[0]->GetGameObject()->SetActive(false);
    keys[1]->SetSizeWithCurrentAnchors(0, 80);
    engine::RectTransform* f = MakeRect("F", row->GetGameObject(), {0, 0}, {100, 200});
    Frame();
    ExpectEdges(*keys[1], {-490, 130, -410, -70});
    ExpectEdges(*keys[2], {-405, 130, -305, -70});
    ExpectEdges(*f, {-300, 130, -200, -70});
}

}  // namespace
