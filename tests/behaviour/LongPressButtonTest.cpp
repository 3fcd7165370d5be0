#include "app/main_scene/LongPressButton.h"

#include <gtest/gtest.h>

#include "../unit/UiTestSupport.h"

namespace {

using engine::Vec2;

// A repeat comes once more than 0.3 s have been held: after 18 frames of 1/60 s (which in
// single precision already exceed 0.3 s) or, at the latest, 19.
void ExpectRepeatInterval(int frames) {
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 19);
}

// The next-note button alone on a canvas, frames at a steady 60 per second; every click
// and every repeat is counted, with the frame of each repeat.
class LongPressButtonTest : public uitest::UiFixture {
protected:
    LongPressButtonTest() {
        button = MakeImage("BtnUp", nullptr, {0, 0}, {200, 200})->AddComponent<LongPressButton>();
        button->OnButtonClickEvent.AddListener([this] { ++clicks; });
        button->OnButtonEvent.AddListener([this] { repeatFrames.push_back(heldFrames); });
    }
    // Holds the pointer down on the button for `frames` frames (the press comes with the first).
    void Hold(int frames) {
        Press({0, 0});
        for (int i = 0; i < frames; ++i) {
            ++heldFrames;
            Frame();
        }
    }
    void ReleaseAt(Vec2 point) {
        Release(point);
        Frame();
        heldFrames = 0;
    }

    LongPressButton* button = nullptr;
    int clicks = 0;
    int heldFrames = 0;
    std::vector<int> repeatFrames;
};

TEST_F(LongPressButtonTest, AShortTapClicksOnceWithoutRepeat) {
    Hold(10);
    ReleaseAt({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(repeatFrames.empty());
}

TEST_F(LongPressButtonTest, HoldingOneSecondRepeatsThreeTimesThenTheReleaseClicks) {
    Hold(60);
    // Counted afresh from 0 after each repeat, so the gaps are equal.
    ASSERT_EQ(repeatFrames.size(), 3u);
    ExpectRepeatInterval(repeatFrames[0]);
    EXPECT_EQ(repeatFrames[1], 2 * repeatFrames[0]);
    EXPECT_EQ(repeatFrames[2], 3 * repeatFrames[0]);
    EXPECT_EQ(clicks, 0);
    ReleaseAt({0, 0});
    EXPECT_EQ(clicks, 1) << "the click is not suppressed after repeats";
    EXPECT_EQ(repeatFrames.size(), 3u);
}

TEST_F(LongPressButtonTest, ReleaseResetsTheTimer) {
    Hold(15);
    ReleaseAt({0, 0});
    Hold(15);  // 0.5 s in all, but never 0.3 s in one hold
    EXPECT_TRUE(repeatFrames.empty());
    Hold(4);
    ASSERT_EQ(repeatFrames.size(), 1u);
    ExpectRepeatInterval(repeatFrames[0]);
}

TEST_F(LongPressButtonTest, ReleasingOffTheButtonStopsWithoutAClick) {
    Hold(25);
    ASSERT_EQ(repeatFrames.size(), 1u);
    ReleaseAt({400, 400});
    EXPECT_EQ(clicks, 0);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(repeatFrames.size(), 1u) << "no repeat after the release";
    Hold(17);
    EXPECT_EQ(repeatFrames.size(), 1u) << "the next hold starts from 0";
}

TEST_F(LongPressButtonTest, WithoutListenersNothingHappens) {
    button->OnButtonClickEvent.RemoveAllListeners();
    button->OnButtonEvent.RemoveAllListeners();
    Hold(40);
    ReleaseAt({0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(repeatFrames.empty());
}

}  // namespace
