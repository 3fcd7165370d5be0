#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/ScrollStrip.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// A 600-unit viewport at the canvas centre holding a row of ten 100-unit keys (1000 units,
// from -500 to 500 while the row is at 0), and a drag strip of its own below it.
class UiScrollStripTest : public uitest::UiFixture {
protected:
    UiScrollStripTest() {
        viewport = MakeRect("Viewport", nullptr, {0, 0}, {600, 200});
        row = MakeRect("Row", viewport->GetGameObject(), {0, 0}, {600, 200});
        for (int i = 0; i < 10; ++i)
            keys.push_back(
                MakeImage("Key" + std::to_string(i), row->GetGameObject(), {-450.0f + 100.0f * i, 0}, {100, 200})
                    ->GetComponent<engine::RectTransform>());
        stripObject = MakeImage("Strip", nullptr, {0, -300}, {600, 100});
        strip = stripObject->AddComponent<engine::ScrollStrip>();
        strip->content = row;
        strip->viewport = viewport;
        Frame();
    }
    float RowX() const { return row->AnchoredPosition().x; }
    float KeyCentre(int i) const {
        Vec3 c[4];
        keys[size_t(i)]->GetWorldCorners(c);
        return (c[0].x + c[2].x) * 0.5f;
    }
    // Presses at `from`, moves to each point in turn (a frame each) and releases there.
    void Drag(Vec2 from, std::initializer_list<Vec2> to) {
        Press(from);
        Frame();
        Vec2 last = from;
        for (Vec2 p : to) {
            engine::Input::MouseMove(Screen(p));
            Frame();
            last = p;
        }
        Release(last);
        Frame();
    }

    engine::RectTransform* viewport = nullptr;
    engine::RectTransform* row = nullptr;
    std::vector<engine::RectTransform*> keys;
    engine::GameObject* stripObject = nullptr;
    engine::ScrollStrip* strip = nullptr;
};

TEST_F(UiScrollStripTest, DraggingTheStripMovesTheRowAsFarAsThePointerWithinTheLimits) {
    EXPECT_EQ(RowX(), 0);  // 1000 units cover the 600 of the viewport: nothing to correct
    Drag({0, -300}, {{80, -300}, {120, -310}});
    EXPECT_FLOAT_EQ(RowX(), 120);
    Drag({100, -300}, {{0, -280}, {-300, -300}});
    EXPECT_FLOAT_EQ(RowX(), -200);  // stops where the row's right end meets the viewport's
    Drag({-200, -300}, {{400, -300}});
    EXPECT_FLOAT_EQ(RowX(), 200);  // and where its left end does
    EXPECT_FALSE(strip->IsDragging());
    engine::Input::MouseMove(Screen({-200, -300}));
    Frame();
    EXPECT_FLOAT_EQ(RowX(), 200);  // a pointer moving without a press does nothing
}

TEST_F(UiScrollStripTest, PressingTheRowItselfNeverScrolls) {
    Drag({-250, 0}, {{-50, 0}, {100, 0}});
    EXPECT_EQ(RowX(), 0);
    // A drag that starts on the strip goes on when the pointer leaves it, until release.
    Drag({0, -300}, {{0, 0}, {-90, 0}});
    EXPECT_FLOAT_EQ(RowX(), -90);
}

TEST_F(UiScrollStripTest, ARowNarrowerThanTheViewportIsCentred) {
    for (int i = 4; i < 10; ++i) keys[size_t(i)]->GetGameObject()->SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(RowX(), 300);  // keys 0..3 span -500..-100, now -200..200
    Drag({0, -300}, {{150, -300}});
    EXPECT_FLOAT_EQ(RowX(), 300);
}

TEST_F(UiScrollStripTest, CenterOnBringsAKeyToTheMiddleAsFarAsTheLimitsAllow) {
    strip->CenterOn(*keys[4]);
    EXPECT_FLOAT_EQ(RowX(), 50);
    EXPECT_FLOAT_EQ(KeyCentre(4), 0);
    strip->CenterOn(*keys[8]);
    EXPECT_FLOAT_EQ(RowX(), -200);  // key 8 cannot come further than 150
    EXPECT_TRUE(strip->Shows(*keys[8]));
    EXPECT_TRUE(strip->Shows(*keys[9]));
    EXPECT_TRUE(strip->Shows(*keys[4]));   // -300..-200: on the viewport's left edge
    EXPECT_FALSE(strip->Shows(*keys[3]));  // -400..-300: outside
}

TEST_F(UiScrollStripTest, AScaledRowFollowsThePointerOnTheScreen) {
    viewport->SetLocalScale({2, 2, 1});  // the row is 2000 units on the canvas, the view 1200
    Frame();
    float before = KeyCentre(5);
    Drag({0, -300}, {{100, -300}});
    EXPECT_FLOAT_EQ(KeyCentre(5) - before, 100);
    EXPECT_FLOAT_EQ(RowX(), 50);
}

TEST_F(UiScrollStripTest, AFingerDragsWhenTouchesAreTheirOwnPointers) {
    engine::Input::SetSimulateMouseWithTouches(false);
    engine::Input::TouchDown(3, Screen({0, -300}));
    Frame();
    engine::Input::TouchMove(3, Screen({-70, -300}));
    Frame();
    EXPECT_FLOAT_EQ(RowX(), -70);
    engine::Input::MouseMove(Screen({200, -300}));  // the mouse is another pointer
    Frame();
    EXPECT_FLOAT_EQ(RowX(), -70);
    engine::Input::TouchUp(3, Screen({-70, -300}));
    Frame();
    EXPECT_FALSE(strip->IsDragging());
}

// The wheel over the wheel area scrolls by its step per notch (down or a swipe right: the row's
// later part), within the limits; over anything else, or without a step, it does nothing.
TEST_F(UiScrollStripTest, TheWheelOverItsAreaScrollsByItsStep) {
    strip->wheelArea = viewport;
    auto wheel = [&](Vec2 at, Vec2 notches) {
        engine::Input::MouseMove(Screen(at));
        engine::Input::MouseWheel(notches);
        Frame();
    };
    wheel({0, 0}, {0, -1});
    EXPECT_FLOAT_EQ(RowX(), 0) << "no step: the wheel is not read";
    strip->wheelStep = 60;
    wheel({0, 0}, {0, -1});
    EXPECT_FLOAT_EQ(RowX(), -60);
    wheel({250, 50}, {1, 0});  // a sideways swipe to the right
    EXPECT_FLOAT_EQ(RowX(), -120);
    wheel({0, 0}, {0, 2});
    EXPECT_FLOAT_EQ(RowX(), 0);
    wheel({0, 600}, {0, -1});  // above the viewport
    EXPECT_FLOAT_EQ(RowX(), 0);
    wheel({0, 0}, {0, 10});
    EXPECT_FLOAT_EQ(RowX(), 200) << "kept within the limits";
    Frame();
    EXPECT_EQ(engine::Input::MouseScrollDelta().y, 0) << "a notch counts in its own frame only";
}

// A strip under the row itself: a press that stays within the threshold is the row's; past it
// the row catches up with the pointer and follows it.
TEST_F(UiScrollStripTest, WithAThresholdTheRowMovesOnlyOnceTheSlideIsLongEnough) {
    auto* under = viewport->GetGameObject()->AddComponent<engine::ScrollStrip>();
    under->content = row;
    under->viewport = viewport;
    under->dragThreshold = 24;
    Press({0, 0});
    Frame();
    engine::Input::MouseMove(Screen({20, 0}));
    Frame();
    EXPECT_FALSE(under->IsDragging());
    EXPECT_EQ(RowX(), 0);
    engine::Input::MouseMove(Screen({50, 0}));
    Frame();
    EXPECT_TRUE(under->IsDragging());
    EXPECT_FLOAT_EQ(RowX(), 50);
    Release({50, 0});
    Frame();
    EXPECT_FALSE(under->IsDragging());
}

// A viewport turned in the scene (a panel standing on its side) scrolls along its own row:
// only the part of a slide along the turned row moves it, and counts for the threshold.
TEST_F(UiScrollStripTest, ATurnedRowScrollsAlongItsOwnAxis) {
    struct Case {
        float degrees;
        Vec2 along;  // the row's direction on the canvas once turned
    };
    for (Case c : {Case{-90, {0, -1}}, Case{90, {0, 1}}, Case{180, {-1, 0}}}) {
        SCOPED_TRACE(c.degrees);
        viewport->SetLocalEulerAngles({0, 0, c.degrees});
        row->SetAnchoredPosition({0, 0});
        auto* under = viewport->GetGameObject()->AddComponent<engine::ScrollStrip>();
        under->content = row;
        under->viewport = viewport;
        under->dragThreshold = 24;
        Frame();
        const Vec2 across{-c.along.y, c.along.x};
        auto at = [&](float a, float x) { return c.along * a + across * x; };
        Press(at(0, 0));
        Frame();
        engine::Input::MouseMove(Screen(at(20, 150)));  // far across, not far enough along
        Frame();
        EXPECT_FALSE(under->IsDragging());
        EXPECT_EQ(RowX(), 0);
        engine::Input::MouseMove(Screen(at(120, 0)));
        Frame();
        EXPECT_TRUE(under->IsDragging());
        EXPECT_NEAR(RowX(), 120, 1e-3);
        engine::Input::MouseMove(Screen(at(120, -200)));  // across the row: no move
        Frame();
        EXPECT_NEAR(RowX(), 120, 1e-3);
        engine::Input::MouseMove(Screen(at(-400, 0)));
        Frame();
        EXPECT_NEAR(RowX(), -200, 1e-3) << "kept within the limits along the turned row";
        Release(at(-400, 0));
        Frame();
        // Centring a key works along the turned row too.
        under->CenterOn(*keys[4]);
        EXPECT_NEAR(RowX(), 50, 1e-3);
        EXPECT_TRUE(under->Shows(*keys[4]));
        EXPECT_FALSE(under->Shows(*keys[0]));
        under->SetEnabled(false);
    }
}

TEST_F(UiScrollStripTest, TheHintShowsOnlyWhileTheRowIsWiderThanTheViewport) {
    engine::GameObject* hint = MakeRect("Hint", stripObject, {0, 0}, {600, 100})->GetGameObject();
    strip->hint = hint;
    Frame();
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_TRUE(strip->CanScroll());
    for (int i = 6; i < 10; ++i) keys[size_t(i)]->GetGameObject()->SetActive(false);  // 600 units: just fits
    Frame();
    EXPECT_FALSE(strip->CanScroll());
    EXPECT_FALSE(hint->ActiveSelf());
}

}  // namespace
