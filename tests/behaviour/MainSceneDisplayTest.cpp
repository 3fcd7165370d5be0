// The note display: fingering strings on the hole markers (bad tokens skipped), the variant
// counter, staff notes and photos; the two display modes with their angles and pivots; the
// piano panel arrangement; and the top-bar link and the back and screenshot keys.
#include "MainSceneFixture.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "sdk/localization/Localization.h"

using engine::LogLevel;
using engine::Vec2;

namespace {

class MainSceneDisplayTest : public mainscene::MainSceneFixture {
protected:
    MainSceneDisplayTest() { StartScene(); }

    static Note NoteWith(std::vector<std::string> fingerings, std::string staff = "Staff_C4") {
        Note note;
        note.name = "C4";
        note.staffNoteName = std::move(staff);
        for (size_t i = 0; i < fingerings.size(); ++i)
            note.noteVariants.push_back({"Tenor_C5_" + std::to_string(i), fingerings[i]});
        return note;
    }
    // Which of the staff pictures are shown, in child order.
    std::string StaffShown() {
        std::string shown;
        engine::GameObject& staff = Object("Canvas/Staff");
        for (size_t i = 0; i < staff.ChildCount(); ++i) shown += staff.Child(i)->ActiveSelf() ? '1' : '0';
        return shown;
    }
    static float AngleZ(engine::Transform* t) { return t->EulerAngles().z; }
    static void ExpectAngle(float actual, float expected, const std::string& what) {
        float d = std::fmod(std::fabs(actual - expected), 360.0f);
        EXPECT_LT(std::min(d, 360.0f - d), 0.01f) << what << ": " << actual << " instead of " << expected;
    }
};

TEST_F(MainSceneDisplayTest, FingeringStringsSetTheHoleMarkers) {
    struct Case {
        const char* fingering;
        const char* holes;  // hole 0 first: o open, x closed, h half closed
        int warnings;
    };
    const Case cases[] = {
        {"1 2 5h 0", "xxxoohoo", 0},  {"", "oooooooo", 0},
        {"3h 3", "oooxoooo", 0},  // named both ways: closed, as closed holes come last
        {"3 3 7h 7h", "oooxoooh", 0}, {"0 1 x 2 99", "xxxooooo", 2},  // not a number, no such hole
        {"1  2 ", "oxxooooo", 2},    // an empty piece between the spaces and at the end
        {"h 4h 8h", "oooohooo", 2},  // a lone "h", and a half hole past the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.fingering + "\"");
        Output().SetCurrentNote(NoteWith({"0 1 2 3 4 5 6 7", c.fingering}), "C4", 0);
        log.Clear();
        Output().SetCurrentNote(NoteWith({"0 1 2 3 4 5 6 7", c.fingering}), "C4", 1);
        EXPECT_EQ(HoleStates(), c.holes);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        if (c.warnings) {
            EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, c.fingering));
        }
    }
}

TEST_F(MainSceneDisplayTest, TheVariantCounterFollowsEveryNoteShown) {
    struct Case {
        std::vector<std::string> fingerings;
        int variant;
        bool shown;
        const char* counter;  // when shown
    };
    const Case cases[] = {
        {{"0", "1", "2"}, 2, true, "Variant 3 of 3"},
        {{"0 1"}, 0, false, ""},
        {{"0", ""}, 1, true, "Variant 2 of 2"},
        // An all-open fingering updates the counter too: a single one hides it.
        {{""}, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        Output().SetCurrentNote(NoteWith({"0", "1", "2", "3"}), "C4", 3);  // shown, "Variant 4 of 4"
        Output().SetCurrentNote(NoteWith(c.fingerings), "C4", c.variant);
        EXPECT_EQ(Shown("Canvas/VariantsPanel"), c.shown);
        if (c.shown) {
            EXPECT_EQ(TextOf("Canvas/VariantsPanel/TxtVariant"), c.counter);
        }
    }
    // Without the phrase the number stands alone.
    Localization::SetTable("English", {});
    Output().SetCurrentNote(NoteWith({"0", "1", "2"}), "C4", 2);
    EXPECT_EQ(TextOf("Canvas/VariantsPanel/TxtVariant"), "3");
}

TEST_F(MainSceneDisplayTest, StaffPictureAndPhotoAreFoundByExactName) {
    struct Case {
        const char* staff;
        const char* shown;
        int variant;
        const char* photo;  // "" for none
    };
    // The fixture's staff pictures: Staff_C4, Staff_D4, Staff_C5, Staff_C5.
    const Case cases[] = {
        {"Staff_C4", "1000", 0, "Tenor_C5_0"},
        {"Staff_C5", "0010", 2, "Tenor_C5_2"},  // of two of a name, the first
        {"Staff_c4", "0000", 0, "Tenor_C5_0"},
        {"Staff_E4", "0000", 3, ""},  // no such picture, no such photo
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.staff);
        Output().SetCurrentNote(NoteWith({"0", "1", "2", "3"}, c.staff), "C4", c.variant);
        EXPECT_EQ(StaffShown(), c.shown);
        const auto& sprite = Get<engine::Image>("Canvas/BtnImgPhoto/Photo").GetSprite();
        EXPECT_EQ(sprite ? sprite->Name() : "", c.photo);
    }
}

TEST_F(MainSceneDisplayTest, ShowingANoteHidesTheNamingPageAndWritesTheName) {
    Object("Canvas/NamingPage").SetActive(true);
    Output().SetCurrentNote(NoteWith({"0"}), "Do4", 0);
    EXPECT_FALSE(Shown("Canvas/NamingPage"));
    EXPECT_EQ(TextOf("Canvas/BtnCurrentNote/Label"), "Do4");
}

TEST_F(MainSceneDisplayTest, TheDisplayModeTurnsHolesPhotoAndPictureAndTwoTapsReturn) {
    engine::RectTransform& flute = Get<engine::RectTransform>("Canvas/Instruments/TenorView");
    engine::RectTransform& photo = Get<engine::RectTransform>("Canvas/BtnImgPhoto");
    flute.SetPivot({0.3f, 0});
    flute.SetAnchoredPosition({12, 40});
    struct Step {
        const char* button;
        float holes, photo, flute, pivotY;
    };
    const Step steps[] = {
        {"Canvas/Instruments", 0, 0, 0, 1},
        {"Canvas/BtnImgPhoto", 180, 180, 183, 0},
        {"Canvas/BtnImgPhoto", 0, 0, 0, 1},
        {"Canvas/Instruments", 180, 180, 183, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to " + std::to_string(s.flute));
        Tap(s.button);
        for (const auto& hole : Output().holes) ExpectAngle(AngleZ(hole->GetTransform()), s.holes, hole->Path());
        ExpectAngle(AngleZ(&photo), s.photo, "photo button");
        ExpectAngle(AngleZ(&flute), s.flute, "instrument picture");
        EXPECT_EQ(flute.Pivot(), Vec2(0.3f, s.pivotY));
        EXPECT_EQ(photo.Pivot(), Vec2(0.3f, s.pivotY)) << "the photo button takes the picture's pivot x";
        EXPECT_EQ(flute.AnchoredPosition(), Vec2(12, 0));
    }
    EXPECT_EQ(EventNames(), std::vector<std::string>(4, "instrument_image_click"));
}

TEST_F(MainSceneDisplayTest, AnotherInstrumentsPictureTakesTheCurrentDisplayMode) {
    Output().ToggleInstrumentDisplaying();
    Controller().SetFluteByName("Soprano", true);
    engine::RectTransform& soprano = Get<engine::RectTransform>("Canvas/Instruments/SopranoView");
    ExpectAngle(AngleZ(&soprano), 0, "Soprano picture");
    EXPECT_EQ(soprano.Pivot().y, 1);
    for (const auto& hole : Output().holes) ExpectAngle(AngleZ(hole->GetTransform()), 0, hole->Path());
}

TEST_F(MainSceneDisplayTest, ThePianoButtonSwitchesBetweenTheTwoArrangements) {
    struct Arrangement {
        bool piano;
        Vec2 instruments, photo, play;
    };
    const Arrangement hidden{false, {-300, 0}, {300, 200}, {0, -680}};
    const Arrangement shown{true, {-300, 250}, {300, 450}, {0, -300}};
    engine::Ref<KeyProperty> key(Keyboard().WhiteKeys().front().Get());
    for (const Arrangement* a : {&shown, &hidden, &shown}) {
        SCOPED_TRACE(a->piano ? "shown" : "hidden");
        Tap("Canvas/TopBar/BtnPiano");
        EXPECT_EQ(Shown("Canvas/Piano"), a->piano);
        EXPECT_EQ(Output().IsPianoShown(), a->piano);
        EXPECT_EQ(Shown("Canvas/Staff"), !a->piano);
        EXPECT_EQ(Shown("Canvas/VariantsPanel"), !a->piano);
        EXPECT_EQ(Get<engine::RectTransform>("Canvas/Instruments").AnchoredPosition(), a->instruments);
        EXPECT_EQ(Get<engine::RectTransform>("Canvas/BtnImgPhoto").AnchoredPosition(), a->photo);
        EXPECT_EQ(Get<engine::RectTransform>("Canvas/BtnPlay").AnchoredPosition(), a->play);
        EXPECT_TRUE(key) << "the keyboard stays as it is";
    }
    EXPECT_EQ(EventNames(), std::vector<std::string>(3, "piano_button_click"));
}

TEST_F(MainSceneDisplayTest, TheVideoButtonReportsSendsAndOpensTheLanguagesLink) {
    Tap("Canvas/TopBar/BtnYouTube");
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].name, "youtube_button_click");
    EXPECT_EQ(Events()[0].properties.at("language"), "English");
    EXPECT_EQ(analytics.FlushCount(), 1);
    EXPECT_EQ(platform.OpenedUrls(), std::vector<std::string>{"https://video.example/sorvane"});
}

TEST_F(MainSceneDisplayTest, TheBackKeyQuitsAndTheSKeyAsksForAScreenshotUnlessBackCameFirst) {
    engine::Input::KeyDown("S");
    Frame();
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "test.png'")) << "the platform was asked for test.png";
    engine::Input::KeyUp("S");
    engine::Input::KeyDown("Escape");
    Frame();
    log.Clear();
    engine::Input::KeyUp("Escape");
    engine::Input::KeyDown("S");
    Frame();
    EXPECT_TRUE(platform.QuitRequested());
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Error, "test.png"));
}

}  // namespace
