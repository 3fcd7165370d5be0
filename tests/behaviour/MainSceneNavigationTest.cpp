// Moving through the chart: note steps with wrap-around from the buttons (a tap steps and
// plays, a hold steps silently every 0.3 s), fingering variants with wrap-around, selecting a
// note by name, and the play button's picture while a clip sounds.
#include "MainSceneFixture.h"

#include "app/main_scene/InputController.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"

using engine::LogLevel;

namespace {

// Each test gets its own fixture object, so the constructor starts a fresh scene every time and
// expectations count from the same point: note index 12 with fingering 0. A test then acts through
// button paths or directly on the controller, lets frames pass, and compares index, label,
// picture, audio and event names, which must all agree after a step.
class MainSceneNavigationTest : public mainscene::MainSceneFixture {
protected:
    MainSceneNavigationTest() { StartScene(); }

    // Frames until the play button shows its play picture again, at most `limit`.
    int FramesUntilPlayPicture(int limit = 120) {
        int frames = 0;
        // The picture is checked before each frame, so the result is 0 when the play picture
        // already shows. The limit keeps a reset that never comes from hanging the test.
        while (ShowsStopPicture() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(MainSceneNavigationTest, NoteButtonsWrapAroundBothWaysAndPlayEachNewNote) {
    struct Step {
        const char* button;
        int index;
        const char* label;
        const char* event;
    };
    // The start note is the last of the instrument's thirteen.
    const Step steps[] = {
        {"Canvas/BtnUp", 0, "C4", "next_note_button_click"},
        {"Canvas/BtnDown", 12, "C5", "previous_note_button_click"},
        {"Canvas/BtnDown", 11, "B4", "previous_note_button_click"},
        {"Canvas/BtnUp", 12, "C5", "next_note_button_click"},
    };
    // The rows depend on their order, as each one starts where the last ended: 12 to 0, 12, 11 and
    // back to 12.
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to " + s.label);
        Controller().NextVariant();  // a variant shown before the step
        // Silenced here so that a clip left from the previous row cannot satisfy the playing check
        // after the tap.
        Audio().Stop();
        size_t eventsBefore = Events().size();
        Tap(s.button);
        EXPECT_EQ(CurrentNoteIndex(), s.index);
        EXPECT_EQ(TextOf("Canvas/BtnCurrentNote/Label"), s.label);
        // On "C5", which has three fingerings, the call before the tap moved to variant 1, so 0
        // shows that a note step goes back to the first one.
        EXPECT_EQ(Controller().CurrentVariantIndex(), 0);
        EXPECT_TRUE(Audio().IsPlaying());
        EXPECT_TRUE(ShowsStopPicture());
        ASSERT_EQ(Events().size(), eventsBefore + 1);
        EXPECT_EQ(Events().back().name, s.event);
    }
}

TEST_F(MainSceneNavigationTest, HoldingANoteButtonStepsSilentlyThreeTimesASecondThenTheReleaseClicks) {
    struct Case {
        const char* button;
        int direction;
        const char* hold;
        const char* click;
    };
    const Case cases[] = {{"Canvas/BtnUp", +1, "next_note_button_hold", "next_note_button_click"},
                          {"Canvas/BtnDown", -1, "previous_note_button_hold", "previous_note_button_click"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Read afresh because the second case goes on from the first: up leads from 12 to 3, down
        // from 3 back to 12.
        int start = CurrentNoteIndex();
        size_t eventsBefore = Events().size();
        Press(c.button);
        std::vector<int> stepFrames;
        for (int frame = 1; frame <= 60; ++frame) {
            int before = CurrentNoteIndex();
            Frame();
            if (CurrentNoteIndex() != before) stepFrames.push_back(frame);
            // Checked in every held frame, so that even a short sound from a silent step is
            // caught.
            EXPECT_FALSE(Audio().IsPlaying()) << "frame " << frame;
        }
        // Each repeat once more than 0.3 s have been held, counted afresh after each.
        ASSERT_EQ(stepFrames.size(), 3u);
        // At 60 frames a second 0.3 s is 18 frames; the two extra frames leave room for the strict
        // comparison and for rounding in the summed frame time.
        EXPECT_GE(stepFrames[0], 18);
        EXPECT_LE(stepFrames[0], 20);
        // Exact multiples, since the count restarts at each repeat: a first step at frame 19 puts
        // the others at 38 and 57. Even a first step at 20 leaves the third inside the loop's 60
        // frames.
        EXPECT_EQ(stepFrames[1], 2 * stepFrames[0]);
        EXPECT_EQ(stepFrames[2], 3 * stepFrames[0]);
        // The added 13 keeps the left side from going negative, because % takes its sign in C++.
        // Down from 3 gives 3 - 3 + 13 = 13, so 0; the release below gives 12.
        EXPECT_EQ(CurrentNoteIndex(), (start + 3 * c.direction + 13) % 13);
        EXPECT_FALSE(ShowsStopPicture());

        Release(c.button);
        Frame();
        // The release counts as a click even after a long hold, so it adds a fourth step, this
        // time with sound.
        EXPECT_EQ(CurrentNoteIndex(), (start + 4 * c.direction + 13) % 13);
        EXPECT_TRUE(Audio().IsPlaying());
        std::vector<std::string> expected = {c.hold, c.hold, c.hold, c.click};
        std::vector<std::string> names = EventNames();
        EXPECT_EQ(std::vector<std::string>(names.begin() + long(eventsBefore), names.end()), expected);
        // The next case expects silence from its first held frame, so the clip of this release
        // must not run on.
        Audio().Stop();
        Frame(2);
    }
}

TEST_F(MainSceneNavigationTest, AShortTapStepsOnceWithSoundAndANewHoldCountsFromZero) {
    Press("Canvas/BtnUp");
    // 15 frames are 0.25 s, short of a repeat, so the one step comes from the release.
    Frame(15);
    Release("Canvas/BtnUp");
    Frame();
    EXPECT_EQ(CurrentNoteIndex(), 0);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"next_note_button_click"});
    Press("Canvas/BtnUp");
    Frame(15);  // 0.5 s over both holds, never 0.3 s in one
    EXPECT_EQ(CurrentNoteIndex(), 0);
    // Now 20 frames in this hold, the latest a first repeat may come. Had the first hold's 15
    // frames been carried over, the step would already have shown in the check above.
    Frame(5);
    EXPECT_EQ(CurrentNoteIndex(), 1);
}

TEST_F(MainSceneNavigationTest, VariantButtonsWrapAroundWithoutSound) {
    struct Step {
        const char* button;
        int variant;
        const char* counter;
        // One character per hole, placed by hole number: x closed, h half closed, o open. "1 2 5h
        // 0" closes 0, 1 and 2 and half closes 5, which gives "xxxoohoo".
        const char* holes;
    };
    // "C5": "1 2 5h 0", "3h 3" (closed wins over half closed), "" (all open).
    const Step steps[] = {
        {"Canvas/VariantsPanel/BtnNextVariant", 1, "Variant 2 of 3", "oooxoooo"},
        {"Canvas/VariantsPanel/BtnNextVariant", 2, "Variant 3 of 3", "oooooooo"},
        {"Canvas/VariantsPanel/BtnNextVariant", 0, "Variant 1 of 3", "xxxoohoo"},
        {"Canvas/VariantsPanel/BtnPrevVariant", 2, "Variant 3 of 3", "oooooooo"},
        {"Canvas/VariantsPanel/BtnPrevVariant", 1, "Variant 2 of 3", "oooxoooo"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to " + s.counter);
        Tap(s.button);
        EXPECT_EQ(Controller().CurrentVariantIndex(), s.variant);
        EXPECT_EQ(CurrentNoteIndex(), 12);
        EXPECT_TRUE(Shown("Canvas/VariantsPanel"));
        EXPECT_EQ(TextOf("Canvas/VariantsPanel/TxtVariant"), s.counter);
        EXPECT_EQ(HoleStates(), s.holes);
        // The picture's name ends in the zero-based variant while the counter starts at one:
        // variant 2 is "Variant 3 of 3" and "Tenor_C5_2".
        EXPECT_EQ(Get<engine::Image>("Canvas/BtnImgPhoto/Photo").GetSprite()->Name(),
                  "Tenor_C5_" + std::to_string(s.variant));
        EXPECT_FALSE(Audio().IsPlaying());
        EXPECT_FALSE(ShowsStopPicture());
    }
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"next_variant_button_click", "next_variant_button_click",
                                                      "next_variant_button_click", "previous_variant_button_click",
                                                      "previous_variant_button_click"}));
}

TEST_F(MainSceneNavigationTest, ANoteWithOneFingeringStaysOnItAndHidesTheCounter) {
    Controller().SetNoteByName("E4");
    EXPECT_FALSE(Shown("Canvas/VariantsPanel"));
    // With a single fingering both directions wrap onto index 0, and the label shows that neither
    // spills over to a neighbouring note.
    for (bool next : {true, false}) {
        next ? Controller().NextVariant() : Controller().PrevVariant();
        EXPECT_EQ(Controller().CurrentVariantIndex(), 0);
        EXPECT_EQ(TextOf("Canvas/BtnCurrentNote/Label"), "E4");
    }
}

TEST_F(MainSceneNavigationTest, SetNoteByNameShowsTheNamedNoteWithItsFirstFingeringAndNeverPlays) {
    struct Case {
        const char* name;
        int index;
    };
    // The current note again, another note, and a name the instrument does not have.
    const Case cases[] = {{"C5", 12}, {"E4", 4}, {"Bb9", 4}, {"C4", 0}};
    // Row order matters: the unknown "Bb9" expects 4 because it must leave the "E4" of the row
    // before it in place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controller().NextVariant();
        Controller().SetNoteByName(c.name);
        EXPECT_EQ(CurrentNoteIndex(), c.index);
        EXPECT_EQ(Controller().CurrentVariantIndex(), 0);
        EXPECT_EQ(TextOf("Canvas/BtnCurrentNote/Label"), CurrentNote().name);
        EXPECT_FALSE(Audio().IsPlaying());
    }
}

TEST_F(MainSceneNavigationTest, ThePlayButtonShowsStopForTheClipLengthAndATapWhileSoundingStops) {
    Tap("Canvas/BtnPlay");
    EXPECT_TRUE(ShowsStopPicture());
    EXPECT_TRUE(Audio().IsPlaying());
    int frames = FramesUntilPlayPicture();
    EXPECT_NEAR(frames, Frames(mainscene::LONG_CLIP_SECONDS), 1);
    EXPECT_FALSE(Audio().IsPlaying());

    // A second tap while the clip sounds stops it at once; a third plays it from the start.
    Tap("Canvas/BtnPlay");
    // Puts the next tap inside the clip, where the button stops instead of playing.
    Frame(5);
    Tap("Canvas/BtnPlay");
    EXPECT_FALSE(ShowsStopPicture());
    EXPECT_FALSE(Audio().IsPlaying());
    Frame(40);
    EXPECT_FALSE(ShowsStopPicture()) << "the stopped reset does not fire later";
    Tap("Canvas/Staff");
    EXPECT_TRUE(ShowsStopPicture());
    EXPECT_NEAR(FramesUntilPlayPicture(), Frames(mainscene::LONG_CLIP_SECONDS), 1);
    // The tap that stopped the clip also reports play_button_click, hence three of them. The staff
    // plays the same note under its own event name.
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"play_button_click", "play_button_click", "play_button_click", "staff_click"}));
}

TEST_F(MainSceneNavigationTest, PlayingTwiceKeepsTheStopPictureForTheClipLengthAfterTheSecondPlay) {
    Controller().PlayCurrentNote();
    Frame(12);
    Controller().PlayCurrentNote();
    // Counted from the second play. If the first play's reset were still pending, the play picture
    // would return about 12 frames early, far outside the tolerance of one.
    int frames = FramesUntilPlayPicture();
    EXPECT_NEAR(frames, Frames(mainscene::LONG_CLIP_SECONDS), 1);
}

TEST_F(MainSceneNavigationTest, ANoteWithoutClipShowsStopForOneFrame) {
    Controller().SetFluteByName("Alto", false);
    // Cleared so that the message below can only come from the play call.
    log.Clear();
    Controller().PlayCurrentNote();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Clip with name \"Alto_F5\" doesn't exist!"));
    EXPECT_TRUE(ShowsStopPicture());
    // Without a clip there is no length to wait for, so one frame is enough to bring the play
    // picture back.
    Frame();
    EXPECT_FALSE(ShowsStopPicture());
    EXPECT_FALSE(Audio().IsPlaying());
}

TEST_F(MainSceneNavigationTest, ADisabledInputControllerLeavesTheNoteButtonsDeadButNotThePlainOnes) {
    InputController& input = Get<InputController>("Main");
    input.SetEnabled(false);
    Tap("Canvas/BtnUp");
    EXPECT_EQ(CurrentNoteIndex(), 12);
    // The variant button works without the input controller, which only the note buttons need for
    // their presses and holds.
    Tap("Canvas/VariantsPanel/BtnNextVariant");
    EXPECT_EQ(Controller().CurrentVariantIndex(), 1);
    // Enabled again, a tap steps once: the handlers are not bound twice.
    input.SetEnabled(true);
    Tap("Canvas/BtnUp");
    EXPECT_EQ(CurrentNoteIndex(), 0);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"next_variant_button_click", "next_note_button_click"}));
}

}  // namespace
