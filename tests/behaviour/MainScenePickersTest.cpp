// The instrument and naming pickers: a change of convention or instrument with its one
// analytics event, re-applying the current choice, and the open flags of the two pages with
// their quirks (pages shown by the notes-type and current-note buttons without their flags).
#include "MainSceneFixture.h"

#include "app/common/Constants.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using engine::LogLevel;

namespace {

// Whether a page is visible and whether its open flag is set are separate facts here, so the tests
// read both: Shown for the scene, Output() for the flag. List positions tie the rest together,
// since the entry tapped, its toggle and the stored preference all use the same index. The scene
// starts with "Tenor" at position 2 and "English" at position 0, and a test counts as a change
// only what departs from these.
class MainScenePickersTest : public mainscene::MainSceneFixture {
protected:
    MainScenePickersTest() { StartScene(); }

    // The index is the child position under the page's list. The toggle is dereferenced unchecked,
    // so the position must exist and its entry must carry one.
    engine::Toggle& EntryToggle(const std::string& page, int index) {
        return *Object("Canvas/" + page + "/List").Child(size_t(index))->GetComponent<engine::Toggle>();
    }
    // Taps the entry at a list position (entries share their template's name).
    void TapEntry(const std::string& page, int index) {
        engine::GameObject* entry = Object("Canvas/" + page + "/List").Child(size_t(index));
        engine::Vec2 p = ScreenPoint(*entry);
        // Press and release use the point worked out beforehand and fall in separate frames, so
        // the input sees a full click at one place even if the page closes on it.
        engine::Input::MouseButtonDown(0, p);
        Frame();
        engine::Input::MouseButtonUp(0, p);
        Frame();
    }
    std::vector<std::string> KeyLabels() {
        std::vector<std::string> labels;
        for (const auto& key : Keyboard().WhiteKeys())
            labels.push_back(key->GetGameObject()->GetComponentInChildren<engine::Text>(true)->GetText());
        return labels;
    }
    // White keys come first, then black, so the order is not by pitch. It serves to compare the
    // keyboard with itself before and after a change.
    std::vector<std::string> KeyNotes() {
        std::vector<std::string> notes;
        for (const auto* list : {&Keyboard().WhiteKeys(), &Keyboard().BlackKeys()})
            for (const auto& key : *list) notes.push_back(key->noteName);
        return notes;
    }
    // Returns copies, which stay valid when later events make the recorded list grow.
    std::vector<AnalyticsClient::Event> EventsNamed(const std::string& name) {
        std::vector<AnalyticsClient::Event> found;
        for (const auto& e : Events())
            if (e.name == name) found.push_back(e);
        return found;
    }
};

TEST_F(MainScenePickersTest, AConventionChangeRelabelsNoteAndKeysOnceReportedAndStored) {
    // Moves off the first fingering, so that the checks below can tell a kept variant from one
    // reset to 0.
    Controller().NextVariant();
    std::vector<std::string> notesBefore = KeyNotes();
    Tap("Canvas/TopBar/BtnNaming");
    ASSERT_TRUE(Shown("Canvas/NamingPage"));
    log.Clear();
    TapEntry("NamingPage", 1);

    auto changes = EventsNamed("naming_changed");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].properties.at("naming_type"), "Solfege");
    EXPECT_EQ(Controller().CurrentNamingConvention(), "Solfege");
    EXPECT_EQ(TextOf("Canvas/BtnCurrentNote/Label"), "Do5");
    // The note and its fingering stay.
    EXPECT_EQ(CurrentNoteIndex(), 12);
    EXPECT_EQ(Controller().CurrentVariantIndex(), 1);
    EXPECT_EQ(HoleStates(), "oooxoooo");
    EXPECT_EQ(TextOf("Canvas/VariantsPanel/TxtVariant"), "Variant 2 of 3");
    // Every key relabelled at once; "B4" has no name in this convention.
    EXPECT_EQ(KeyLabels(), (std::vector<std::string>{"Do4", "Re4", "Mi4", "Fa4", "Sol4", "La4", "", "Do5"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no any name for the note"));
    // Only the label texts follow the convention; the note name each key holds must not change
    // with them.
    EXPECT_EQ(KeyNotes(), notesBefore);
    // Page closed and flagged closed, the choice stored, nothing played.
    EXPECT_FALSE(Shown("Canvas/NamingPage"));
    EXPECT_FALSE(Output().IsNamingPageActive());
    // The fallback -1 is no list position, so a key that was never stored cannot pass for the
    // expected 1.
    EXPECT_EQ(SavedPreferences().GetInt(Constants::ACTIVE_NAMING_PROPERTY_KEY, -1), 1);
    EXPECT_FALSE(Audio().IsPlaying());
    EXPECT_FALSE(EntryToggle("NamingPage", 0).IsOn());
}

TEST_F(MainScenePickersTest, AnInstrumentChangeReportsOnceAndLandsOnTheThirteenthNoteWithANewKeyboard) {
    // This reference does not keep the key alive: it turns false once the key is destroyed, which
    // the check after the tap relies on.
    engine::Ref<KeyProperty> oldKey(Keyboard().WhiteKeys().front().Get());
    // Steps to index 11 first, so that 12 afterwards is the work of the instrument change and not
    // simply the start note left as it was.
    Controller().PrevNote(false);
    Tap("Canvas/TopBar/BtnFingering");
    ASSERT_TRUE(Shown("Canvas/FingeringPage"));
    TapEntry("FingeringPage", 0);

    auto changes = EventsNamed("fingering_changed");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].properties.at("fingering_type"), "Soprano");
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"fingering_button_click", "fingering_changed"}));
    EXPECT_EQ(Controller().CurrentFluteName(), "Soprano");
    EXPECT_EQ(CurrentNoteIndex(), 12);
    EXPECT_EQ(Controller().CurrentVariantIndex(), 0);
    EXPECT_EQ(TextOf("Canvas/BtnCurrentNote/Label"), "B5");
    EXPECT_EQ(TextOf("Canvas/TopBar/BtnNotesType/Label"), "Soprano");
    // The keyboard of the new notes (71..84: nine white keys, five black); the old keys go.
    EXPECT_EQ(Keyboard().WhiteKeys().size(), 9u);
    // Counted by MIDI number, the white keys are 71, 72, 74, 76, 77, 79, 81, 83 and 84, the black
    // ones 73, 75, 78, 80 and 82.
    EXPECT_EQ(Keyboard().BlackKeys().size(), 5u);
    EXPECT_EQ(Keyboard().WhiteKeys().front()->midiKey, 71);
    EXPECT_FALSE(oldKey) << "destroyed at the end of the frame";
    // Old keys left behind under the parent would push this count above nine.
    EXPECT_EQ(Object("Canvas/Piano/Keys").ChildCount(), 9u);
    // The new instrument's picture and its seven hole markers.
    EXPECT_TRUE(Shown("Canvas/Instruments/SopranoView"));
    EXPECT_FALSE(Shown("Canvas/Instruments/TenorView"));
    ASSERT_EQ(Output().holes.size(), 7u);
    // Compared by address, because seven markers alone would not show that they belong to the new
    // picture.
    EXPECT_EQ(Output().holes[0].Get(), &Object("Canvas/Instruments/SopranoView/Hole0"));
    EXPECT_EQ(HoleStates().size(), 7u);
    EXPECT_EQ(HoleStates().find('?'), std::string::npos);
    EXPECT_FALSE(Shown("Canvas/FingeringPage"));
    EXPECT_FALSE(Output().IsFingeringPageActive());
    EXPECT_EQ(SavedPreferences().GetInt(Constants::ACTIVE_INSTRUMENT_KEY, -1), 0);
    EXPECT_FALSE(Audio().IsPlaying());
}

TEST_F(MainScenePickersTest, AnInstrumentWithoutPictureOrPhraseKeepsThePictureAndShowsNoLabel) {
    Controller().SetFluteByName("Alto", true);
    EXPECT_EQ(Controller().CurrentFluteName(), "Alto");
    EXPECT_EQ(TextOf("Canvas/TopBar/BtnNotesType/Label"), "");
    EXPECT_TRUE(Shown("Canvas/Instruments/TenorView"));
    // The markers stay with the picture that stays: eight holes are the Tenor view's.
    EXPECT_EQ(Output().holes.size(), 8u);
}

TEST_F(MainScenePickersTest, ReapplyingTheCurrentChoiceSendsNoEventButRunsTheSelectionAgain) {
    engine::Ref<KeyProperty> oldKey(Keyboard().WhiteKeys().front().Get());
    // Two steps up wrap from 12 to 0 and then to 1, so finding 12 after the tap proves that the
    // selection ran again.
    Controller().NextNote(false);
    Controller().NextNote(false);
    Tap("Canvas/TopBar/BtnFingering");
    TapEntry("FingeringPage", 2);  // the entry that is on: the group keeps it on and reports it again
    EXPECT_TRUE(EventsNamed("fingering_changed").empty());
    EXPECT_EQ(CurrentNoteIndex(), 12);
    EXPECT_FALSE(Shown("Canvas/FingeringPage"));
    EXPECT_FALSE(oldKey) << "the keyboard is rebuilt";
    EXPECT_TRUE(EntryToggle("FingeringPage", 2).IsOn());

    Tap("Canvas/TopBar/BtnNaming");
    TapEntry("NamingPage", 0);
    EXPECT_TRUE(EventsNamed("naming_changed").empty());
    EXPECT_FALSE(Shown("Canvas/NamingPage"));
    EXPECT_FALSE(Output().IsNamingPageActive());
}

TEST_F(MainScenePickersTest, PageButtonsKeepThePageFlagsWithTheirQuirks) {
    // F: fingering page shown, f: its flag; N, n: the naming page. '-' where off.
    struct Step {
        const char* button;
        const char* state;
        const char* event;  // "" for none
    };
    struct Sequence {
        const char* name;
        std::vector<Step> steps;
    };
    // A top-bar button flips its own flag and the page follows. It closes the other page only
    // where that one's flag is set: "Ff--" becomes "--Nn", but "F-N-" becomes "F-Nn".
    const char* FING = "Canvas/TopBar/BtnFingering";
    const char* NAME = "Canvas/TopBar/BtnNaming";
    // Switches the page's visibility and leaves the flag alone, so a tap in "F-Nn" gives "--Nn".
    const char* TYPE = "Canvas/TopBar/BtnNotesType";
    const char* NOTE = "Canvas/BtnCurrentNote";
    // Flips the flag and makes the page follow it. A page shown without its flag therefore needs
    // two taps: "F---" becomes "Ff--", then "----".
    const char* HIDE_F = "Canvas/FingeringPage/BtnHide";
    const char* HIDE_N = "Canvas/NamingPage/BtnHide";
    // A note step hides the naming page but keeps its flag, giving "---n". The next naming tap
    // then only clears the flag, and no page appears.
    const char* UP = "Canvas/BtnUp";
    const Sequence sequences[] = {
        {"the top-bar buttons exclude each other",
         {{FING, "Ff--", "fingering_button_click"},
          {NAME, "--Nn", "naming_button_click"},
          {NAME, "----", "naming_button_click"}}},
        {"the notes-type button shows the page without its flag",
         {{TYPE, "F---", "instrument_type_click"},
          {FING, "Ff--", "fingering_button_click"},
          {FING, "----", "fingering_button_click"}}},
        {"the current-note button likewise for the naming page",
         {{NOTE, "--N-", "note_name_click"},
          {NAME, "--Nn", "naming_button_click"},
          {NAME, "----", "naming_button_click"}}},
        {"both pages shown; a page without its flag stays when the other opens",
         {{TYPE, "F---", "instrument_type_click"},
          {NOTE, "F-N-", "note_name_click"},
          {NAME, "F-Nn", "naming_button_click"},
          {TYPE, "--Nn", "instrument_type_click"}}},
        {"the hide buttons invert the flags",
         {{TYPE, "F---", "instrument_type_click"},
          {HIDE_F, "Ff--", ""},
          {HIDE_F, "----", ""},
          {NAME, "--Nn", "naming_button_click"},
          {HIDE_N, "----", ""}}},
        {"a note step hides the naming page and leaves its flag",
         {{NAME, "--Nn", "naming_button_click"},
          {UP, "---n", "next_note_button_click"},
          {NAME, "----", "naming_button_click"}}},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        // Pages and flags carry over from tap to tap, so each sequence needs a scene of its own,
        // apart from the one the fixture started.
        mainscene::MainSceneRig run;
        run.StartScene();
        for (const Step& step : s.steps) {
            SCOPED_TRACE(step.button);
            size_t eventsBefore = run.Events().size();
            run.Tap(step.button);
            std::string state;
            state += run.Shown("Canvas/FingeringPage") ? 'F' : '-';
            state += run.Output().IsFingeringPageActive() ? 'f' : '-';
            state += run.Shown("Canvas/NamingPage") ? 'N' : '-';
            state += run.Output().IsNamingPageActive() ? 'n' : '-';
            EXPECT_EQ(state, step.state);
            std::vector<std::string> names = run.EventNames();
            std::vector<std::string> added(names.begin() + long(eventsBefore), names.end());
            // The whole slice added by this tap is compared, so a second event fails the step, as
            // does any event where none is expected.
            EXPECT_EQ(added, *step.event ? std::vector<std::string>{step.event} : std::vector<std::string>{});
        }
    }
}

TEST_F(MainScenePickersTest, TheNotesTypeEventNamesTheCurrentInstrument) {
    Tap("Canvas/TopBar/BtnNotesType");
    // Stops the test here when nothing was reported, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().back().properties.at("instrument_type"), "Tenor");
}

// An entry's listener holds its record's name, not its address: the records live in a vector,
// and a record that moves must not turn its entry into another record's.
TEST_F(MainScenePickersTest, EntriesSelectTheirInstrumentAndConventionAfterTheirRecordsMoved) {
    // Copies of positions 0 and 1, and below of conventions 1 and 2. The records in use at the
    // start are left out, so a selection that does nothing cannot pass.
    std::vector<Flute> flutes = {Controller().Flutes()[0], Controller().Flutes()[1]};
    std::vector<NamingConventionProperty> conventions = {Controller().NamingProperties()[1],
                                                         Controller().NamingProperties()[2]};
    auto* fluteList = Object("Canvas/FingeringPage/List").GetComponent<engine::RectTransform>();
    auto* namingList = Object("Canvas/NamingPage/List").GetComponent<engine::RectTransform>();
    // Each copy builds an entry of its own in the page's list, next to those the scene made at its
    // start.
    for (Flute& f : flutes) f.Initialize(Controller().flutesFingeringPrefab.get(), fluteList);
    for (NamingConventionProperty& c : conventions) c.Initialize(Controller().namingPrefab.get(), namingList);
    // Fetched before the swap, since afterwards flutes[0] is the other record and would hand out
    // the other entry.
    engine::Ref<engine::GameObject> fluteEntry = flutes[0].SettingsButton();
    engine::Ref<engine::GameObject> namingEntry = conventions[0].SettingsButton();
    ASSERT_TRUE(fluteEntry && namingEntry);
    // Held as string copies for the same reason: read after the swap, slot 0 would give the name
    // of the wrong record.
    const std::string fluteName = flutes[0].name, conventionName = conventions[0].name;

    std::swap(flutes[0], flutes[1]);
    std::swap(conventions[0], conventions[1]);
    // Switched on in code because the pages are closed and their entries cannot be tapped; the
    // change still reaches the entry's listener.
    fluteEntry->GetComponent<engine::Toggle>()->SetIsOn(true);
    namingEntry->GetComponent<engine::Toggle>()->SetIsOn(true);

    // The entry was built for "Soprano", and slot 0 now holds "Alto". A listener that kept the
    // slot's address would select "Alto" here.
    EXPECT_EQ(Controller().CurrentFluteName(), fluteName);
    EXPECT_EQ(Controller().CurrentNamingConvention(), conventionName);
}

}  // namespace
