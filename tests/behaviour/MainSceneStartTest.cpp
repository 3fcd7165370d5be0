// The main scene's start: the first-start selection and what it shows, stored list positions
// (in range, outside the lists, a duplicated convention name), and documents that are
// missing or malformed.
#include "MainSceneFixture.h"

#include "app/common/Constants.h"
#include "app/main_scene/KeyboardController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

using engine::LogLevel;

namespace {

class MainSceneStartTest : public mainscene::MainSceneFixture {
protected:
    // Which entries of a picker list are on, as '1' and '0' in list order.
    std::string TogglesOn(const std::string& list) {
        std::string on;
        engine::GameObject& parent = Object(list);
        for (size_t i = 0; i < parent.ChildCount(); ++i)
            on += parent.Child(i)->GetComponent<engine::Toggle>()->IsOn() ? '1' : '0';
        return on;
    }
    std::string EntryLabels(const std::string& list) {
        std::string labels;
        engine::GameObject& parent = Object(list);
        for (size_t i = 0; i < parent.ChildCount(); ++i)
            labels += (i ? "|" : "") + parent.Child(i)->Child(1)->GetComponent<engine::Text>()->GetText();
        return labels;
    }
};

TEST_F(MainSceneStartTest, AFirstStartShowsTheThirteenthNoteOfTheThirdInstrumentAndStoresTheChoice) {
    StartScene();

    EXPECT_EQ(Controller().CurrentFluteName(), "Tenor");
    EXPECT_EQ(CurrentNoteIndex(), 12);
    EXPECT_EQ(Controller().CurrentVariantIndex(), 0);
    EXPECT_EQ(Controller().CurrentNamingConvention(), "English");
    // What the first fingering of "C5" shows.
    EXPECT_EQ(TextOf("Canvas/BtnCurrentNote/Label"), "C5");
    EXPECT_EQ(TextOf("Canvas/TopBar/BtnNotesType/Label"), "Tenor");
    EXPECT_EQ(HoleStates(), "xxxoohoo");
    EXPECT_TRUE(Shown("Canvas/VariantsPanel"));
    EXPECT_EQ(TextOf("Canvas/VariantsPanel/TxtVariant"), "Variant 1 of 3");
    ASSERT_NE(Get<engine::Image>("Canvas/BtnImgPhoto/Photo").GetSprite(), nullptr);
    EXPECT_EQ(Get<engine::Image>("Canvas/BtnImgPhoto/Photo").GetSprite()->Name(), "Tenor_C5_0");
    EXPECT_FALSE(ShowsStopPicture());
    // Pages closed, triangles hidden, the restored entries on.
    EXPECT_FALSE(Shown("Canvas/FingeringPage"));
    EXPECT_FALSE(Shown("Canvas/NamingPage"));
    EXPECT_FALSE(Output().IsFingeringPageActive());
    EXPECT_FALSE(Output().IsNamingPageActive());
    EXPECT_FALSE(Shown("Canvas/TopBar/BtnFingering/Triangle"));
    EXPECT_FALSE(Shown("Canvas/TopBar/BtnNaming/Triangle"));
    EXPECT_EQ(TogglesOn("Canvas/FingeringPage/List"), "001");
    EXPECT_EQ(TogglesOn("Canvas/NamingPage/List"), "100");
    // Entry labels: the full name's phrase, or the full name itself when it has none.
    EXPECT_EQ(EntryLabels("Canvas/FingeringPage/List"), "Soprano recorder|AltoFull|Tenor recorder");
    EXPECT_EQ(EntryLabels("Canvas/NamingPage/List"), "English names|Do Re Mi|Do Re Mi");
    // The keyboard of the instrument's notes, and nothing reported: no choice was changed.
    EXPECT_EQ(Keyboard().WhiteKeys().size(), 8u);
    EXPECT_EQ(Keyboard().BlackKeys().size(), 5u);
    EXPECT_TRUE(Events().empty());
    // Both positions written back.
    engine::PreferenceStore saved = SavedPreferences();
    EXPECT_EQ(saved.GetInt(Constants::ACTIVE_INSTRUMENT_KEY, -1), 2);
    EXPECT_EQ(saved.GetInt(Constants::ACTIVE_NAMING_PROPERTY_KEY, -1), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(MainSceneStartTables, StoredPositionsAreRestoredAndPositionsOutsideTheListsFallBack) {
    struct Case {
        int instrument, naming;
        size_t instrumentsKept;  // the instrument document cut to its first instruments
        const char* flute;
        int namingIndex;
        const char* noteLabel;
        std::vector<const char*> warnings;
        // What stays stored: the position applied, or the stored one that the start fell back
        // from, kept for documents that have it again.
        int savedInstrument, savedNaming;
    };
    const Case cases[] = {
        {1, 1, 3, "Alto", 1, "Fa5", {}, 1, 1},
        {7, 0, 3, "Tenor", 0, "C5", {"The stored instrument position 7"}, 7, 0},
        {-1,
         5,
         3,
         "Tenor",
         0,
         "C5",
         {"The stored instrument position -1", "The stored naming convention position 5"},
         -1,
         5},
        // The default position itself is outside a list of two: the first instrument.
        {5, 0, 2, "Soprano", 0, "B5", {"The stored instrument position 5"}, 5, 0},
        // The third convention has the second one's name: applying it picks the second.
        {0, 2, 3, "Soprano", 1, "Si5", {}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.instrument) + "/" + std::to_string(c.naming) + " of " +
                     std::to_string(c.instrumentsKept));
        mainscene::MainSceneRig run;
        run.EditDocument("Json/flutes_settings",
                         [&](engine::Json& d) { d.erase(d.begin() + c.instrumentsKept, d.end()); });
        run.Preferences().SetInt(Constants::ACTIVE_INSTRUMENT_KEY, c.instrument);
        run.Preferences().SetInt(Constants::ACTIVE_NAMING_PROPERTY_KEY, c.naming);
        ASSERT_TRUE(run.Preferences().Save());
        run.StartScene();

        EXPECT_EQ(run.Controller().CurrentFluteName(), c.flute);
        EXPECT_EQ(run.Controller().CurrentNamingConvention(), c.namingIndex == 1 ? "Solfege" : "English");
        EXPECT_EQ(run.TextOf("Canvas/BtnCurrentNote/Label"), c.noteLabel);
        EXPECT_EQ(run.CurrentNoteIndex(), 12);
        EXPECT_EQ(run.log.Count(LogLevel::Warning), static_cast<int>(c.warnings.size()));
        for (const char* w : c.warnings) EXPECT_TRUE(run.log.ContainsSubstring(LogLevel::Warning, w)) << w;
        engine::PreferenceStore saved = run.SavedPreferences();
        EXPECT_EQ(saved.GetInt(Constants::ACTIVE_INSTRUMENT_KEY, -9), c.savedInstrument);
        EXPECT_EQ(saved.GetInt(Constants::ACTIVE_NAMING_PROPERTY_KEY, -9), c.savedNaming);
        EXPECT_TRUE(run.Events().empty());
    }
}

TEST(MainSceneStartTables, AMissingOrMalformedDocumentLeavesAnEmptyChartWithAMessage) {
    struct Case {
        const char* name;
        std::function<void(mainscene::MainSceneRig&)> spoil;
        const char* errorPart;
    };
    const Case cases[] = {
        {"instruments missing", [](auto& f) { f.RemoveAsset("Json/flutes_settings.json"); },
         "Json/flutes_settings: the document is missing"},
        {"instruments malformed", [](auto& f) { f.WriteAsset("Json/flutes_settings.json", "[{\"fluteName\": "); },
         "Json/flutes_settings: malformed JSON"},
        {"instruments not a list", [](auto& f) { f.WriteAsset("Json/flutes_settings.json", "{}"); },
         "Json/flutes_settings: the document must be a JSON array"},
        {"a wrong value type", [](auto& f) { f.WriteAsset("Json/flutes_settings.json", "[{\"fluteName\": 3}]"); },
         "Json/flutes_settings: "},
        {"instruments too short",
         [](auto& f) {
             f.EditDocument("Json/flutes_settings", [](engine::Json& d) {
                 for (auto& flute : d)
                     flute["notesList"].erase(flute["notesList"].begin() + 5, flute["notesList"].end());
             });
         },
         "has fewer than 13 notes"},
        {"conventions missing", [](auto& f) { f.RemoveAsset("Json/naming_conventions.json"); },
         "Json/naming_conventions: the document is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mainscene::MainSceneRig run;
        c.spoil(run);
        run.StartScene();
        run.Tap("Canvas/BtnUp");
        run.Tap("Canvas/BtnPlay");
        run.Tap("Canvas/VariantsPanel/BtnNextVariant");
        run.Frame(3);

        EXPECT_TRUE(run.Shown("Canvas/DataError"));
        EXPECT_TRUE(run.log.ContainsSubstring(LogLevel::Error, c.errorPart));
        EXPECT_TRUE(
            run.log.Contains(LogLevel::Error, "The fingering chart could not be loaded; the chart stays empty"));
        EXPECT_EQ(run.Controller().CurrentNote(), nullptr);
        EXPECT_EQ(run.TextOf("Canvas/BtnCurrentNote/Label"), "");
        EXPECT_EQ(run.Object("Canvas/FingeringPage/List").ChildCount(), 0u);
        EXPECT_EQ(run.Keyboard().WhiteKeys().size() + run.Keyboard().BlackKeys().size(), 0u);
        EXPECT_FALSE(run.Audio().IsPlaying());
        EXPECT_FALSE(run.SavedPreferences().HasKey(Constants::ACTIVE_INSTRUMENT_KEY));
    }
}

TEST_F(MainSceneStartTest, AGoodChartHidesTheDataMessage) {
    // The scene shows the message by default; a chart that loads hides it.
    EditDocument("Scenes/MainScene", [](engine::Json& d) {
        for (auto& child : d["objects"][1]["children"])
            if (child["name"] == "DataError") child.erase("active");
    });
    StartScene();
    EXPECT_FALSE(Shown("Canvas/DataError"));
}

}  // namespace
