// Notices for the user: the board keeps them in order without repeats, the view shows each
// for its time and then the next, and hides its panel in between.
#include "app/ui/NoticeView.h"

#include <gtest/gtest.h>

#include "../unit/UiTestSupport.h"
#include "app/ui/NoticeBoard.h"

namespace {

class NoticeViewTest : public uitest::UiFixture {
protected:
    NoticeViewTest() {
        engine::GameObject* notice = MakeRect("Notice", nullptr, {0, 0}, {900, 120})->GetGameObject();
        engine::GameObject* panel = MakeImage("Panel", notice, {0, 0}, {900, 120});
        view = notice->AddComponent<NoticeView>();
        view->_panel = panel;
        view->_label = MakeRect("Label", panel, {0, 0}, {800, 100})->GetGameObject()->AddComponent<engine::Text>();
        view->_seconds = 0.5f;  // 30 frames
        Frame();
    }
    bool Showing() const { return view->_panel->ActiveSelf(); }
    std::string Shown() const { return Showing() ? view->_label->GetText() : std::string(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    NoticeView* view = nullptr;
};

TEST_F(NoticeViewTest, NoticesShowOneAfterAnotherEachForItsTime) {
    EXPECT_FALSE(Showing());
    NoticeBoard::Post("Screenshot saved");
    NoticeBoard::Post("The link could not be opened");
    NoticeBoard::Post("Screenshot saved");  // already waiting: not shown twice
    NoticeBoard::Post("");
    Frame();
    EXPECT_EQ(Shown(), "Screenshot saved");
    Frames(28);
    EXPECT_EQ(Shown(), "Screenshot saved");
    Frames(2);
    EXPECT_EQ(Shown(), "The link could not be opened");
    Frames(30);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(NoticeBoard::Take(), std::nullopt);
}

TEST_F(NoticeViewTest, ANoticePostedWhileOneShowsWaitsForIt) {
    NoticeBoard::Post("first");
    Frames(10);
    NoticeBoard::Post("second");
    Frames(19);
    EXPECT_EQ(Shown(), "first");
    Frames(2);
    EXPECT_EQ(Shown(), "second");
}

}  // namespace
