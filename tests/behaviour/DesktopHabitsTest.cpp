// The shipped main scene with a keyboard and a mouse: the arrow keys step notes (held, they run
// on) and variants through the buttons' own handlers, Space through the play button's; the wheel and a slide over the
// keys scroll the keyboard; a tap on a page's dimmed backdrop closes the page; the tab of what
// is open shows it, as does the icon button of an open view.
#include <gtest/gtest.h>

#include "MainSceneFixture.h"
#include "app/main_scene/KeyProperty.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "sdk/localization/Localization.h"

namespace {

constexpr const char* KEYS = "Canvas/Safe/Piano/Panel/Viewport/Keys";

class DesktopHabitsTest : public ::testing::Test {
protected:
    void Key(const char* name) {
        engine::Input::KeyDown(name);
        rig->Frame();
        engine::Input::KeyUp(name);
        rig->Frame();
    }
    float RowX() {
        return dynamic_cast<engine::RectTransform*>(rig->Object(KEYS).GetTransform())->AnchoredPosition().x;
    }
    void MouseAt(engine::Vec2 p) {
        engine::Input::MouseMove(p);
        rig->Frame();
    }

    std::unique_ptr<mainscene::MainSceneRig> rig = mainscene::ShippedRig();
};

TEST_F(DesktopHabitsTest, ArrowKeysStepNotesAndVariantsAsTheButtonsDoAndSpacePlays) {
    rig->Controller().SetFluteByName("TinWhistleD", true);  // D6, two fingerings
    const int last = static_cast<int>(rig->Controller().CurrentFlute()->notes.size()) - 1;
    Key("Up");
    EXPECT_EQ(rig->Controller().CurrentVariantIndex(), 1);
    Key("Up");
    EXPECT_EQ(rig->Controller().CurrentVariantIndex(), 0) << "wraps round, as the button does";
    Key("Down");
    EXPECT_EQ(rig->Controller().CurrentVariantIndex(), 1);
    Key("Right");
    EXPECT_EQ(rig->CurrentNoteIndex(), 13);
    EXPECT_EQ(rig->Controller().CurrentVariantIndex(), 0);
    EXPECT_EQ(rig->EventNames().back(), "next_note_button_click") << "the tap's own handler, sound and all";
    for (int i = 0; i < 13; ++i) Key("Left");
    EXPECT_EQ(rig->CurrentNoteIndex(), 0);
    Key("Left");
    EXPECT_EQ(rig->CurrentNoteIndex(), last) << "wraps round";
    auto names = rig->EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "previous_note_button_click"), 14);
    EXPECT_EQ(std::count(names.begin(), names.end(), "next_variant_button_click"), 2);

    Key("Space");
    EXPECT_EQ(rig->EventNames().back(), "play_button_click") << "the play button's own handler: play or stop";
}

TEST_F(DesktopHabitsTest, AHeldArrowRunsOnThroughTheNotesSilently) {
    const int start = rig->CurrentNoteIndex();
    engine::Input::KeyDown("Right");
    rig->Frame(mainscene::MainSceneRig::Frames(1.0));
    engine::Input::KeyUp("Right");
    rig->Frame();
    // The step at the press, then one about every 0.3 s: three more in a second.
    EXPECT_EQ(rig->CurrentNoteIndex(), start + 4);
    auto names = rig->EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "next_note_button_hold"), 3);
}

TEST_F(DesktopHabitsTest, TheWheelAndASlideOverTheKeysScrollTheKeyboard) {
    rig->Tap("Canvas/TopBar/Inner/Tabs/Piano");
    KeyProperty& key = *rig->Keyboard().WhiteKeys().at(7);
    engine::Vec2 onKey = rig->ScreenPoint(*key.GetGameObject());
    const float before = RowX();
    MouseAt(onKey);
    engine::Input::MouseWheel({0, -1});
    rig->Frame();
    EXPECT_FLOAT_EQ(RowX(), before - 120) << "a notch down brings the higher keys in";
    MouseAt(rig->ScreenPoint("Canvas/Safe/Content/Info/Staff"));
    engine::Input::MouseWheel({0, -1});
    rig->Frame();
    EXPECT_FLOAT_EQ(RowX(), before - 120) << "the wheel over the staff leaves the keys";

    onKey = rig->ScreenPoint(*key.GetGameObject());
    engine::Input::MouseButtonDown(0, onKey);
    rig->Frame();
    ASSERT_TRUE(key.IsPressed());
    MouseAt({onKey.x - 10, onKey.y});
    EXPECT_TRUE(key.IsPressed()) << "a small wobble is still a press";
    EXPECT_FLOAT_EQ(RowX(), before - 120);
    MouseAt({onKey.x - 80, onKey.y});
    EXPECT_FLOAT_EQ(RowX(), before - 200) << "the row follows the pointer";
    EXPECT_FALSE(key.IsPressed()) << "a slide is no press: the key is let go";
    engine::Input::MouseButtonUp(0, {onKey.x - 80, onKey.y});
    rig->Frame();
    EXPECT_EQ(rig->CurrentNote().name, key.noteName);
}

TEST_F(DesktopHabitsTest, ATapOnABackdropClosesItsPageAndATapOnTheCardDoesNot) {
    for (const char* tab : {"Fingering", "Naming"}) {
        SCOPED_TRACE(tab);
        const std::string page =
            std::string("Canvas/Safe/") + (std::string(tab) == "Fingering" ? "FingeringPage" : "NamingPage");
        rig->Tap(std::string("Canvas/TopBar/Inner/Tabs/") + tab);
        ASSERT_TRUE(rig->Shown(page));
        rig->Tap(page + "/Card/Title");
        EXPECT_TRUE(rig->Shown(page)) << "the card is part of the page";
        const engine::Vec2 below{540, 60};  // the dimmed screen under the card, near the bottom
        engine::Input::MouseMove(below);
        engine::Input::MouseButtonDown(0, below);
        rig->Frame();
        engine::Input::MouseButtonUp(0, below);
        rig->Frame();
        EXPECT_FALSE(rig->Shown(page));
        EXPECT_FALSE(rig->Output().IsFingeringPageActive());
        EXPECT_FALSE(rig->Output().IsNamingPageActive());
        rig->Tap(std::string("Canvas/TopBar/Inner/Tabs/") + tab);
        EXPECT_TRUE(rig->Shown(page)) << "one tap on the tab opens it again";
        rig->Tap(std::string("Canvas/TopBar/Inner/Tabs/") + tab);
    }
}

TEST_F(DesktopHabitsTest, TheTabOfWhatIsOpenIsInTheAccentColour) {
    auto tabColour = [&](const char* tab) {
        return rig->Get<engine::Image>(std::string("Canvas/TopBar/Inner/Tabs/") + tab).GetColor();
    };
    const engine::Color plain = tabColour("Piano");
    rig->Tap("Canvas/TopBar/Inner/Tabs/Piano");
    EXPECT_NE(tabColour("Piano"), plain);
    EXPECT_EQ(tabColour("Fingering"), plain);
    rig->Tap("Canvas/TopBar/Inner/Tabs/Fingering");
    EXPECT_NE(tabColour("Fingering"), plain);
    rig->Tap("Canvas/TopBar/Inner/Tabs/Fingering");
    rig->Tap("Canvas/TopBar/Inner/Tabs/Piano");
    EXPECT_EQ(tabColour("Piano"), plain);
    EXPECT_EQ(tabColour("Fingering"), plain);

    // The icon buttons of the whole chart and of the listening mode show their view the same way.
    auto iconColour = [&](const char* button) {
        return rig->Get<engine::Image>(std::string("Canvas/TopBar/Inner/") + button).GetColor();
    };
    const engine::Color plainIcon = iconColour("Chart");
    rig->Tap("Canvas/TopBar/Inner/Chart");
    ASSERT_TRUE(rig->Shown("Canvas/Safe/ChartView"));
    EXPECT_NE(iconColour("Chart"), plainIcon);
    EXPECT_EQ(iconColour("Listen"), plainIcon);
    rig->Tap("Canvas/Safe/ChartView/Header/Close");
    EXPECT_EQ(iconColour("Chart"), plainIcon);
}

// The piano's tab shows what is in sight: a view over the piano (the whole chart, the listening
// mode, the magnified photo) takes its light while it is open.
TEST_F(DesktopHabitsTest, ThePianoTabIsLitOnlyWhileThePianoIsInSight) {
    auto pianoColour = [&] { return rig->Get<engine::Image>("Canvas/TopBar/Inner/Tabs/Piano").GetColor(); };
    const engine::Color plain = pianoColour();
    rig->Tap("Canvas/TopBar/Inner/Tabs/Piano");
    const engine::Color lit = pianoColour();
    ASSERT_NE(lit, plain);
    struct Case {
        const char *open, *view, *close;
    } cases[] = {
        {"Canvas/TopBar/Inner/Chart", "Canvas/Safe/ChartView", "Canvas/Safe/ChartView/Header/Close"},
        {"Canvas/TopBar/Inner/Listen", "Canvas/Safe/ListenerView", "Canvas/Safe/ListenerView/Header/Close"},
        {"Canvas/Safe/Piano/Panel/BtnPhotoZoom", "PhotoViewer/Stage", "PhotoViewer/Stage/ViewerCanvas/Close"},
    };
    for (const Case& c : cases) {
        rig->Tap(c.open);
        ASSERT_TRUE(rig->Shown(c.view)) << c.view;
        EXPECT_EQ(pianoColour(), plain) << c.view << " covers the piano";
        rig->Tap(c.close);
        ASSERT_FALSE(rig->Shown(c.view)) << c.view;
        EXPECT_EQ(pianoColour(), lit) << c.view << " closed: the piano is in sight again";
    }
}

}  // namespace

namespace {

// What happens out of sight is said on screen: a link that cannot be opened, a screenshot.
TEST(FeedbackTest, ALinkThatCannotBeOpenedAndAScreenshotAreSaidOnScreen) {
    auto rig = mainscene::ShippedRig();
    const std::string notice = "Canvas/Notice/Panel";
    EXPECT_FALSE(rig->Shown(notice));
    Localization::SetTable("English", {{"YoutubeLink", "javascript:alert(1)"},
                                       {"NoticeLinkFailed", "No browser"},
                                       {"NoticeScreenshotSaved", "Saved"},
                                       {"NoticeScreenshotFailed", "Not saved"}});
    rig->Tap("Canvas/TopBar/Inner/Video");
    EXPECT_TRUE(rig->Shown(notice));
    EXPECT_EQ(rig->TextOf(notice + "/Label"), "No browser");
    rig->Frame(mainscene::MainSceneRig::Frames(3.0));
    EXPECT_FALSE(rig->Shown(notice)) << "briefly";
    engine::Input::KeyDown("S");
    rig->Frame();
    engine::Input::KeyUp("S");
    rig->Frame();
    EXPECT_TRUE(rig->Shown(notice));
    EXPECT_EQ(rig->TextOf(notice + "/Label"), rig->platform.Screenshots().empty() ? "Not saved" : "Saved");
}

}  // namespace
