// A chart with a damaged instrument (too few notes, a note without fingering): every
// instrument keeps its document position, the damaged one is listed disabled with a reason
// and never chosen, and the stored choice survives until the chart is whole again.
#include "MainSceneFixture.h"

#include "app/common/Constants.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using engine::LogLevel;

namespace {

constexpr const char* LIST = "Canvas/FingeringPage/List";

// Fixture instruments by document position: 0 Soprano, 1 Alto, 2 Tenor.
enum class Damage { TooFewNotes, NoteWithoutFingering };

void Spoil(mainscene::MainSceneRig& run, size_t instrument, Damage damage) {
    run.EditDocument("Json/flutes_settings", [&](engine::Json& d) {
        engine::Json& notes = d[instrument]["notesList"];
        if (damage == Damage::TooFewNotes)
            notes.erase(notes.begin() + 12, notes.end());
        else
            notes[3]["noteVariants"] = engine::Json::array();
    });
}

void Store(mainscene::MainSceneRig& run, int instrument) {
    run.Preferences().SetInt(Constants::ACTIVE_INSTRUMENT_KEY, instrument);
    ASSERT_TRUE(run.Preferences().Save());
}

engine::Toggle& Entry(mainscene::MainSceneRig& run, size_t position) {
    return *run.Object(LIST).Child(position)->GetComponent<engine::Toggle>();
}

std::string Label(mainscene::MainSceneRig& run, size_t position) {
    return run.Object(LIST).Child(position)->Child(1)->GetComponent<engine::Text>()->GetText();
}

TEST(DamagedChartTest, EveryInstrumentKeepsItsPositionAndADamagedOneIsListedDisabled) {
    for (Damage damage : {Damage::TooFewNotes, Damage::NoteWithoutFingering}) {
        SCOPED_TRACE(damage == Damage::TooFewNotes ? "too few notes" : "a note without fingering");
        mainscene::MainSceneRig run;
        Spoil(run, 0, damage);
        Store(run, 1);
        run.StartScene();

        // Position 1 is still Alto: the damaged Soprano before it moves nothing up.
        EXPECT_EQ(run.Controller().CurrentFluteName(), "Alto");
        ASSERT_EQ(run.Object(LIST).ChildCount(), 3u);
        EXPECT_FALSE(Entry(run, 0).Interactable());
        EXPECT_TRUE(Entry(run, 1).Interactable());
        EXPECT_TRUE(Entry(run, 1).IsOn());
        std::string reason = damage == Damage::TooFewNotes ? "ChartTooFewNotes" : "ChartNoteWithoutFingering";
        EXPECT_EQ(Label(run, 0), "Soprano recorder \u2013 " + reason);
        EXPECT_TRUE(run.log.ContainsSubstring(LogLevel::Error, "Instrument \"Soprano\" has fewer than 13 notes"));

        // A tap on the damaged entry chooses nothing and stores nothing.
        run.Tap(std::string(LIST) + "/Soprano");
        EXPECT_EQ(run.Controller().CurrentFluteName(), "Alto");
        EXPECT_FALSE(Entry(run, 0).IsOn());
        EXPECT_EQ(run.SavedPreferences().GetInt(Constants::ACTIVE_INSTRUMENT_KEY, -9), 1);
        EXPECT_TRUE(run.Events().empty());
    }
}

TEST(DamagedChartTest, AStoredChoiceThatIsDamagedIsKeptUntilTheChartIsWholeAgain) {
    const struct {
        std::optional<int> stored;  // none: a first start
        size_t damaged;
        const char* shown;
    } cases[] = {
        {1, 1, "Tenor"},               // falls back to the default position
        {2, 2, "Soprano"},             // the default itself is damaged: the first usable one
        {std::nullopt, 2, "Soprano"},  // a first start on a damaged default stores no instrument
    };
    for (const auto& c : cases) {
        int stored = c.stored.value_or(Constants::DEFAULT_INSTRUMENT);
        SCOPED_TRACE(std::to_string(stored) + " with " + std::to_string(c.damaged) + " damaged");
        mainscene::MainSceneRig run;
        Spoil(run, c.damaged, Damage::TooFewNotes);
        if (c.stored) Store(run, *c.stored);
        run.StartScene();
        EXPECT_EQ(run.Controller().CurrentFluteName(), c.shown);
        EXPECT_TRUE(run.log.ContainsSubstring(
            LogLevel::Warning, "The stored instrument position " + std::to_string(stored) + " cannot be shown"));
        int saved = c.stored.value_or(-9);
        EXPECT_EQ(run.SavedPreferences().GetInt(Constants::ACTIVE_INSTRUMENT_KEY, -9), saved);
        // A naming choice made meanwhile is stored; the instrument stays as it was.
        run.Controller().SetNamingByName("Solfege");
        EXPECT_EQ(run.SavedPreferences().GetInt(Constants::ACTIVE_INSTRUMENT_KEY, -9), saved);
        EXPECT_EQ(run.SavedPreferences().GetInt(Constants::ACTIVE_NAMING_PROPERTY_KEY, -9), 1);
    }
}

TEST(DamagedChartTest, APickMadeWhileTheChartIsDamagedMeansTheSameInstrumentOnceItIsFixed) {
    int stored = -1;
    {
        mainscene::MainSceneRig run;
        Spoil(run, 0, Damage::NoteWithoutFingering);
        Store(run, 1);
        run.StartScene();
        run.Controller().SetFluteByName("Tenor", true);
        stored = run.SavedPreferences().GetInt(Constants::ACTIVE_INSTRUMENT_KEY, -9);
        EXPECT_EQ(stored, 2);
    }
    mainscene::MainSceneRig fixed;
    Store(fixed, stored);
    fixed.StartScene();
    EXPECT_EQ(fixed.Controller().CurrentFluteName(), "Tenor");
}

}  // namespace
