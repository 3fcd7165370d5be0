// Playing and resizing the piano keyboard: a press selects and sounds the key's note, held for as
// long as the key is down, and a release anywhere lets it ring out; a press and release in one
// frame leave the key pressed with a short note; the size buttons step the keys between their
// limits in single precision, and rebuilt keys keep the size; on a wide screen they start as
// large as fills their row.
#include "MainSceneFixture.h"

#include <tuple>

#include "app/common/Constants.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollStrip.h"

namespace {

// Every key of a colour has this width, a collider that spans it, and black keys this x
// (given to two decimals).
void ExpectKeySizes(const KeyboardController& keyboard, float white, float black, float blackX) {
    for (const auto* list : {&keyboard.WhiteKeys(), &keyboard.BlackKeys()})
        for (const auto& key : *list) {
            bool isWhite = key->type == KeyType::White;
            float width = key->Rect()->RectWidth();
            EXPECT_NEAR(width, isWhite ? white : black, 1e-3f) << key->noteName;
            auto* collider = key->GetComponent<engine::BoxCollider2D>();
            EXPECT_FLOAT_EQ(collider->Size().x, width) << key->noteName;
            EXPECT_FLOAT_EQ(collider->Offset().x, key->Rect()->GetRect().Center().x) << key->noteName;
            if (!isWhite) {
                EXPECT_NEAR(key->Rect()->AnchoredPosition().x, blackX, 0.006f) << key->noteName;
            }
        }
}

class KeyboardInteractionTest : public mainscene::MainSceneFixture {
protected:
    KeyboardInteractionTest() {
        StartScene();
        Tap("Canvas/TopBar/BtnPiano");
    }
    KeyProperty& White(size_t i) { return *Keyboard().WhiteKeys().at(i); }
    KeyProperty& Black(size_t i) { return *Keyboard().BlackKeys().at(i); }
    engine::Vec2 At(KeyProperty& key) { return ScreenPoint(*key.GetGameObject()); }
    void PressAt(engine::Vec2 p) {
        engine::Input::MouseMove(p);
        engine::Input::MouseButtonDown(0, p);
        Frame();
    }
    void ReleaseAtPoint(engine::Vec2 p) {
        ReleaseAt(p);
        Frame();
    }
    static engine::Color ColorOf(KeyProperty& key) { return key.GetComponent<engine::Image>()->GetColor(); }
    const engine::Vec2 away{540, 1410};  // above the instrument's photo: nothing there
};

TEST_F(KeyboardInteractionTest, APressShowsAndPlaysTheKeysNoteAndAReleaseAnywhereLetsItRingOut) {
    struct Case {
        bool white;
        size_t index;
        const char* note;
        engine::Color pressed, released;
    };
    const Case cases[] = {
        {true, 1, "D4", KeyProperty::WHITE_PRESSED, KeyProperty::WHITE_RELEASED},
        {false, 0, "C#4", KeyProperty::BLACK_PRESSED, KeyProperty::BLACK_RELEASED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Controller().NextVariant();
        KeyProperty& key = c.white ? White(c.index) : Black(c.index);
        PressAt(At(key));
        EXPECT_TRUE(key.IsPressed());
        EXPECT_EQ(ColorOf(key), c.pressed);
        EXPECT_EQ(CurrentNote().name, c.note);
        EXPECT_EQ(Controller().CurrentVariantIndex(), 0);
        EXPECT_EQ(TextOf("Canvas/BtnCurrentNote/Label"), c.note);
        EXPECT_TRUE(Audio().IsPlaying());
        EXPECT_TRUE(ShowsStopPicture());
        ReleaseAtPoint(away);
        EXPECT_FALSE(key.IsPressed());
        EXPECT_EQ(ColorOf(key), c.released);
        EXPECT_TRUE(Audio().IsPlaying()) << "the release rings out";
        Frame(Frames(mainscene::CLIP_SECONDS));
        EXPECT_FALSE(Audio().IsPlaying());
        EXPECT_FALSE(ShowsStopPicture());
        EXPECT_EQ(CurrentNote().name, c.note);
    }
}

// The fixture's clips are 0.25 s long with their sustain loop from 0.05 to 0.15 s.
TEST_F(KeyboardInteractionTest, AHeldKeySoundsUntilItIsReleasedHoweverLong) {
    PressAt(At(White(2)));
    Frame(Frames(3.0));  // twelve times the clip's length
    EXPECT_TRUE(Audio().IsPlaying());
    EXPECT_TRUE(ShowsStopPicture());
    ReleaseAtPoint(away);
    // What is left: at most one more time round the loop, then the rest of the clip.
    int ringing = 0;
    while (Audio().IsPlaying() && ringing < 60) Frame(), ++ringing;
    EXPECT_GE(ringing, Frames(0.1) - 1);
    EXPECT_LE(ringing, Frames(0.2) + 1);
    Frame();  // the button turns back in the frame after the silence
    EXPECT_FALSE(ShowsStopPicture());
}

TEST_F(KeyboardInteractionTest, AKeyPressedAndReleasedQuicklyStillSoundsAShortNote) {
    PressAt(At(White(2)));
    ReleaseAtPoint(away);
    int sounding = 1;
    while (Audio().IsPlaying() && sounding < 60) Frame(), ++sounding;
    EXPECT_NEAR(sounding, Frames(mainscene::CLIP_SECONDS), 1) << "the whole clip, once";
    Frame();
    EXPECT_FALSE(ShowsStopPicture());
}

TEST_F(KeyboardInteractionTest, OnePressPressesOneKeyAndSlidingToANeighbourPressesNothing) {
    PressAt(At(White(0)));
    engine::Input::MouseMove(At(White(1)));
    Frame(3);
    EXPECT_TRUE(White(0).IsPressed());
    EXPECT_FALSE(White(1).IsPressed());
    EXPECT_EQ(CurrentNote().name, "C4");
    ReleaseAtPoint(At(White(1)));
    EXPECT_FALSE(White(0).IsPressed());
    EXPECT_FALSE(White(1).IsPressed());
    EXPECT_EQ(CurrentNote().name, "C4");
}

TEST_F(KeyboardInteractionTest, AReleaseWithNoKeyPressedLeavesThePlayButtonsSound) {
    Tap("Canvas/BtnPlay");
    ASSERT_TRUE(Audio().IsPlaying());
    PressAt(away);
    ReleaseAtPoint(away);
    EXPECT_TRUE(Audio().IsPlaying());
    EXPECT_TRUE(ShowsStopPicture());
}

TEST_F(KeyboardInteractionTest, APressAndReleaseInOneFrameLeaveTheKeyPressedUntilTheNextRelease) {
    engine::Vec2 p = At(White(0));
    engine::Input::MouseMove(p);
    engine::Input::MouseButtonDown(0, p);
    engine::Input::MouseButtonUp(0, p);
    Frame();
    EXPECT_TRUE(White(0).IsPressed());
    EXPECT_EQ(ColorOf(White(0)), KeyProperty::WHITE_PRESSED);
    EXPECT_TRUE(Audio().IsPlaying());
    // The note is a short one, not held: the clip runs to its end and the button turns back.
    Frame(static_cast<int>(mainscene::CLIP_SECONDS * 60) + 2);
    EXPECT_FALSE(Audio().IsPlaying());
    EXPECT_FALSE(ShowsStopPicture());
    EXPECT_TRUE(White(0).IsPressed());
    // Pressing it again does nothing: it counts as pressed.
    Controller().NextNote(false);
    PressAt(p);
    EXPECT_EQ(CurrentNote().name, "C#4");
    EXPECT_FALSE(Audio().IsPlaying());
    ReleaseAtPoint(p);
    EXPECT_FALSE(White(0).IsPressed());
    EXPECT_EQ(ColorOf(White(0)), KeyProperty::WHITE_RELEASED);
}

TEST(KeyboardResizeTables, TheSizeButtonsStepTheKeysBetweenTheirLimits) {
    struct Step {
        float white, black, blackX;
    };
    struct Sequence {
        const char* button;
        const char* event;
        std::vector<Step> steps;
    };
    const Sequence sequences[] = {
        {"Canvas/Piano/BtnPlus",
         "scale_up_piano_button_click",
         {{192.65f, 133.901f, 14.43f},
          {212.65f, 147.802f, 15.86f},
          {232.65f, 161.703f, 17.29f},
          {252.65f, 175.604f, 18.71f},
          {272.65f, 189.505f, 20.14f},
          {280.0f, 194.614f, 21.57f},
          {280.0f, 194.614f, 23.0f},
          {280.0f, 194.614f, 23.0f}}},
        {"Canvas/Piano/BtnMinus",
         "scale_down_piano_button_click",
         {{152.65f, 106.099f, 13.0f},
          {138.34f, 92.198f, 13.0f},
          {138.34f, 89.23621f, 13.0f},
          {138.34f, 89.23621f, 13.0f}}},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.button);
        mainscene::MainSceneRig run;
        run.StartScene();
        run.Tap("Canvas/TopBar/BtnPiano");
        size_t eventsBefore = run.Events().size();
        int press = 0;
        for (const Step& step : s.steps) {
            SCOPED_TRACE("press " + std::to_string(++press));
            run.Tap(s.button);
            ExpectKeySizes(run.Keyboard(), step.white, step.black, step.blackX);
        }
        std::vector<std::string> names = run.EventNames();
        EXPECT_EQ(std::vector<std::string>(names.begin() + long(eventsBefore), names.end()),
                  std::vector<std::string>(s.steps.size(), s.event))
            << "one event per press";
    }
}

TEST_F(KeyboardInteractionTest, RebuiltKeysKeepTheChosenSizeAndAreTouchedWhereTheyAreDrawn) {
    for (int i = 0; i < 3; ++i) Tap("Canvas/Piano/BtnPlus");
    ExpectKeySizes(Keyboard(), 232.65f, 161.703f, 17.29f);
    // Built while the panel is hidden, then shown.
    Tap("Canvas/TopBar/BtnPiano");
    Controller().SetFluteByName("Soprano", true);
    Frame();
    Tap("Canvas/TopBar/BtnPiano");
    ASSERT_EQ(Keyboard().WhiteKeys().front()->midiKey, 71);
    ExpectKeySizes(Keyboard(), 232.65f, 161.703f, 17.29f);
    for (size_t i : {size_t(0), size_t(2)}) {
        SCOPED_TRACE(White(i).noteName);
        PressAt(At(White(i)));
        EXPECT_TRUE(White(i).IsPressed());
        EXPECT_EQ(CurrentNote().name, White(i).noteName);
        ReleaseAtPoint(away);
    }
    PressAt(At(Black(0)));
    EXPECT_TRUE(Black(0).IsPressed());
    EXPECT_EQ(CurrentNote().name, "C#5");
    ReleaseAtPoint(away);
    // A further step goes on from the kept size.
    Tap("Canvas/Piano/BtnPlus");
    ExpectKeySizes(Keyboard(), 252.65f, 175.604f, 18.71f);
}

// The keys start as large as fills the row on a wide screen, in the plus button's own steps
// (the largest that fits whole, never past the largest size), follow the row when the screen
// changes, and keep the user's own size once chosen.
TEST(KeyboardStartingSize, TheKeysFillAWideRowInThePlusButtonsStepsUntilTheUserResizesThem) {
    constexpr const char* PIANO_TAB = "Canvas/TopBar/Inner/Tabs/Piano";
    constexpr const char* ROW = "Canvas/Safe/Piano/Panel/Viewport";
    struct Screen {
        int width, height;
        int steps;  // plus presses that give the same size
    };
    // Portrait: the keys overflow the row at their normal size; landscape: they grow.
    const Screen screens[] = {{1080, 1920, 0}, {2048, 1536, 0}, {1920, 1080, 1}, {2400, 1080, 4}};
    auto sizeAfter = [](int steps) {
        mainscene::MainSceneRig reference;
        reference.StartScene();
        reference.Tap("Canvas/TopBar/BtnPiano");
        for (int i = 0; i < steps; ++i) reference.Tap("Canvas/Piano/BtnPlus");
        const auto& white = *reference.Keyboard().WhiteKeys().front();
        const auto& black = *reference.Keyboard().BlackKeys().front();
        return std::tuple{white.Rect()->RectWidth(), black.Rect()->RectWidth(), black.Rect()->AnchoredPosition().x};
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        auto rig = mainscene::ShippedRig(screen.width, screen.height);
        rig->Tap(PIANO_TAB);
        const auto& keyboard = rig->Keyboard();
        const auto [white, black, blackX] = sizeAfter(screen.steps);
        ExpectKeySizes(keyboard, white, black, blackX);
        // The largest step that fits: the keys fit the row whole, one step more would not.
        auto& strip = rig->Get<engine::ScrollStrip>(ROW);
        EXPECT_EQ(strip.CanScroll(), screen.steps == 0);
        if (screen.steps > 0 && white < Constants::MAX_WHITEKEY_WIDTH) {
            rig->Tap("Canvas/Safe/Piano/Panel/Plus");
            EXPECT_TRUE(strip.CanScroll());
        }
    }
    // Turned to portrait and back, then resized by the user: the user's size stays.
    auto rig = mainscene::ShippedRig(2400, 1080);
    rig->Tap(PIANO_TAB);
    rig->platform.SetScreenSize(1080, 1920);
    rig->Frame(2);
    const auto [normalWhite, normalBlack, normalX] = sizeAfter(0);
    ExpectKeySizes(rig->Keyboard(), normalWhite, normalBlack, normalX);
    rig->platform.SetScreenSize(2400, 1080);
    rig->Frame(2);
    const auto [wideWhite, wideBlack, wideX] = sizeAfter(4);
    ExpectKeySizes(rig->Keyboard(), wideWhite, wideBlack, wideX);
    rig->Tap("Canvas/Safe/Piano/Panel/Minus");
    rig->platform.SetScreenSize(1920, 1080);
    rig->Frame(2);
    const auto [chosenWhite, chosenBlack, chosenX] = sizeAfter(3);  // four steps, one back
    ExpectKeySizes(rig->Keyboard(), chosenWhite, chosenBlack, chosenX);
}

}  // namespace
