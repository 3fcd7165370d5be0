// The whole chart in the shipped main scene: a cell per fingering in chart order, a tap that
// selects and sounds that fingering in the main scene, and a row that follows the instrument,
// the convention and the language, in portrait and landscape.
#include "MainSceneFixture.h"
#include "app/chart_views/ChartView.h"
#include "app/records/Fingering.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "sdk/ads/HouseAdsState.h"
#include "sdk/localization/Localization.h"

#include <map>

namespace {

using mainscene::MainSceneRig;
using mainscene::ShippedRig;

// The button toggles: one tap opens the chart and a second closes it, so a test that needs the
// chart open taps it once.
constexpr const char* OPEN = "Canvas/TopBar/Inner/Chart";
// The trailing slash lets a cell's name be appended directly, as in CELLS + "D6 2".
constexpr const char* CELLS = "Canvas/Safe/ChartView/Viewport/Cells/";

// The component sits on the ChartViews object, while the panel that opens and closes is
// Canvas/Safe/ChartView; the two paths are not interchangeable.
ChartView& View(MainSceneRig& rig) { return rig.Get<ChartView>("ChartViews"); }

// Matches the controller's current name against its list of instruments and returns the matching
// element by reference. A name that matches nothing throws, which gtest reports as a failure of
// the running test.
const Flute& Current(MainSceneRig& rig) {
    for (const Flute& f : rig.Controller().Flutes())
        if (f.name == rig.Controller().CurrentFluteName()) return f;
    throw std::runtime_error("no current instrument");
}

// The cells as "<note> <fingering>", in row order.
std::vector<std::string> CellNames(MainSceneRig& rig) {
    std::vector<std::string> names;
    // A cell whose object no longer exists still takes its place in the list, so a comparison
    // fails with a readable row instead of reading through a null object.
    for (const ChartView::Cell& cell : View(rig).Cells()) names.push_back(cell.object ? cell.object->Name() : "(gone)");
    return names;
}

// Builds the row from the instrument's data alone, without asking the view. Numbers in cell names
// start at 1 while variant indices start at 0, so a D6 with three fingerings gives "D6 1", "D6 2"
// and "D6 3"; a note without fingerings gives no cell.
std::vector<std::string> ExpectedNames(const Flute& flute) {
    std::vector<std::string> names;
    for (const Note& note : flute.notes)
        for (size_t v = 0; v < note.noteVariants.size(); ++v) names.push_back(note.name + " " + std::to_string(v + 1));
    return names;
}

// Hole states as the rig reads the main display ('x' closed, 'h' half, 'o' open).
std::string StatesOf(const std::string& holesIndexes, size_t holes) {
    // The caller passes the number of holes on the display, so the result has the same length as
    // the string it is compared with.
    Fingering fingering = ParseFingering(holesIndexes);
    std::string states;
    for (size_t i = 0; i < holes; ++i) {
        Fingering::State s = fingering.StateOf(static_cast<int>(i));
        // A state that is neither closed nor half closed is written as open.
        states += s == Fingering::State::Closed ? 'x' : s == Fingering::State::HalfClosed ? 'h' : 'o';
    }
    return states;
}

// Returns the whole list and not just the first hit, so a mark left behind on the previous cell
// appears as an extra entry and fails the comparison.
std::vector<std::string> MarkedCells(MainSceneRig& rig) {
    std::vector<std::string> marked;
    for (const ChartView::Cell& cell : View(rig).Cells())
        if (cell.object && cell.object->FindChild("Selected")->ActiveSelf()) marked.push_back(cell.object->Name());
    return marked;
}

// Searches the world's audio sources instead of asking one known player, so a second sound running
// at the same time would show up as another clip.
std::vector<std::string> PlayingClips(MainSceneRig& rig) {
    std::vector<std::string> clips;
    for (engine::AudioSource* source : rig.world.FindObjectsOfType<engine::AudioSource>(true))
        if (source->IsPlaying() && source->GetClip()) clips.push_back(source->GetClip()->Name());
    return clips;
}

// Brings a cell into sight, as a slide along the strip does, and taps it.
void TapCell(MainSceneRig& rig, const std::string& name) {
    View(rig).strip->CenterOn(*dynamic_cast<engine::RectTransform*>(rig.Object(CELLS + name).GetTransform()));
    // The strip has just moved; this frame passes before the tap looks up where the cell lies.
    rig.Frame();
    rig.Tap(CELLS + name);
}

TEST(ChartViewTest, ACellPerFingeringInChartOrderWithItsNameStaffAndPicture) {
    auto rig = ShippedRig();
    rig->Tap(OPEN);
    ASSERT_TRUE(rig->Shown("Canvas/Safe/ChartView"));
    const Flute& flute = Current(*rig);
    EXPECT_EQ(CellNames(*rig), ExpectedNames(flute));
    // The two numbers are zero-based indices into the instrument's notes and that note's variants.
    // With the row starting at C5 and rising by semitones, D6 is 12 + 2 = 14, and its second
    // fingering is 1. The label drops the octave, and the variant text stays empty for the first
    // two cells.
    const struct {
        const char* cell;
        const char* name;
        const char* variant;
        size_t note, fingering;
    } cases[] = {
        {"C5 1", "C", "", 0, 0},
        {"C#5 1", "C\u266F/D\u266D", "", 1, 0},
        {"D6 2", "D", "2 of 3", 14, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const std::string cell = std::string(CELLS) + c.cell;
        EXPECT_EQ(rig->TextOf(cell + "/Name"), c.name);
        EXPECT_EQ(rig->TextOf(cell + "/Variant"), c.variant);
        const Note& note = flute.notes[c.note];
        // Ties the table's indices to its cell name: 14 and 1 must give "D6 2". Without this
        // check, a shifted note list would compare the cell with another note's pictures.
        ASSERT_EQ(note.name + " " + std::to_string(c.fingering + 1), c.cell);
        const auto& photo = rig->Get<engine::Image>(cell + "/Photo").GetSprite();
        // The sprite is dereferenced next, so a missing one has to end the test here.
        ASSERT_TRUE(photo);
        EXPECT_EQ(photo->Name(), note.noteVariants[c.fingering].photoName) << "the fingering's own picture";
        const auto& staff = rig->Get<engine::Image>(cell + "/Staff").GetSprite();
        ASSERT_TRUE(staff);
        EXPECT_EQ(staff->Name(), note.staffNoteName);
    }
    // Nothing has been selected yet, so the mark can only come from the note the main scene starts
    // with.
    EXPECT_EQ(MarkedCells(*rig), std::vector<std::string>{"C6 1"}) << "the note the main scene shows";
}

TEST(ChartViewTest, ATapSelectsThatFingeringInTheMainSceneAndSoundsIt) {
    auto rig = ShippedRig(1080, 1920, true);
    rig->Tap(OPEN);
    // The variant is one less than the number in the cell's name. The list returns to D6 with
    // another fingering, and D6 to G#5 to D6 moves both ways along the row.
    const struct {
        const char* cell;
        const char* note;
        int variant;
    } taps[] = {{"D6 3", "D6", 2}, {"G#5 2", "G#5", 1}, {"D6 1", "D6", 0}, {"E5 1", "E5", 0}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.cell);
        // Silences the clip of the previous tap; otherwise it could still be playing and be
        // counted beside the new one.
        rig->Audio().Stop();
        TapCell(*rig, t.cell);
        EXPECT_EQ(rig->CurrentNote().name, t.note);
        EXPECT_EQ(rig->Controller().CurrentVariantIndex(), t.variant);
        const std::string holes = rig->CurrentNote().noteVariants[static_cast<size_t>(t.variant)].holesIndexes;
        EXPECT_EQ(rig->HoleStates(), StatesOf(holes, rig->Output().holes.size())) << "the main display shows it";
        EXPECT_EQ(PlayingClips(*rig), std::vector<std::string>{rig->CurrentNote().audioClipName}) << "it sounds";
        // Selection and sound are checked right after the tap; the marks get one more frame to
        // follow the new selection.
        rig->Frame();
        EXPECT_EQ(MarkedCells(*rig), std::vector<std::string>{t.cell});
    }
    EXPECT_TRUE(rig->Shown("Canvas/Safe/ChartView")) << "the chart stays open for the next tap";
}

TEST(ChartViewTest, TheRowFollowsTheInstrumentTheConventionAndTheLanguage) {
    auto rig = ShippedRig();
    rig->Tap(OPEN);
    // The instrument page opens over the chart and takes the tap.
    rig->Tap("Canvas/TopBar/Inner/Tabs/Fingering");
    rig->Tap("Canvas/Safe/FingeringPage/Card/List/TinWhistleD");
    rig->Frame();
    EXPECT_EQ(rig->Controller().CurrentFluteName(), "TinWhistleD");
    EXPECT_EQ(CellNames(*rig), ExpectedNames(Current(*rig)));
    // Exactly one mark is required before marked[0] is used, and it also shows that rebuilding the
    // row left no second mark.
    const std::vector<std::string> marked = MarkedCells(*rig);
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_TRUE(
        View(*rig).strip->Shows(*dynamic_cast<engine::RectTransform*>(rig->Object(CELLS + marked[0]).GetTransform())))
        << "the current cell is brought into sight in the new row";
    rig->Controller().SetNamingByName("European");
    rig->Frame();
    // Only the label changes with the convention. The cell's object keeps the name "D5 1", which
    // is why the same path still finds it.
    EXPECT_EQ(rig->TextOf(std::string(CELLS) + "D5 1/Name"), "Re");
    // The placeholders take the fingering's number and the count, so the second of two reads "2
    // von 2".
    std::map<std::string, std::string, std::less<>> german = {{"ChartVariantOf", "{0} von {1}"}};
    Localization::SetTable("German", std::move(german));
    rig->Frame();
    // Searches the data for a note with exactly two fingerings instead of naming one. The loop
    // runs on to the end, so the last such note is used.
    std::string twoFingerings;
    for (const Note& note : Current(*rig).notes)
        if (note.noteVariants.size() == 2) twoFingerings = note.name;
    ASSERT_FALSE(twoFingerings.empty());
    EXPECT_EQ(rig->TextOf(std::string(CELLS) + twoFingerings + " 2/Variant"), "2 von 2");
}

// The cells whose rectangles lie inside the viewport.
int CellsInSight(MainSceneRig& rig) {
    int shown = 0;
    // Shows yields true or false, which adds 1 or 0.
    for (const ChartView::Cell& cell : View(rig).Cells())
        shown += View(rig).strip->Shows(*dynamic_cast<engine::RectTransform*>(cell.object->GetTransform()));
    return shown;
}

// One screen at a time: the rigs share the app's one-instance components.
TEST(ChartViewTest, LandscapeShowsMoreOfTheChartAndEveryCellCanBeReached) {
    // Declared outside the block because the portrait rig must be destroyed before the landscape
    // one is built, while its count is still needed.
    int inPortrait = 0;
    {
        auto portrait = ShippedRig(1080, 1920);
        portrait->Tap(OPEN);
        inPortrait = CellsInSight(*portrait);
    }
    auto landscape = ShippedRig(1920, 1080);
    landscape->Tap(OPEN);
    // The lower bound keeps the next comparison meaningful: with 0 in portrait, a single cell in
    // landscape would pass. With 5, landscape has to show at least 11.
    EXPECT_GE(inPortrait, 5);
    EXPECT_GT(CellsInSight(*landscape), 2 * inPortrait);
    // The last cell comes into sight at the end of a slide and is tapped where it is drawn.
    TapCell(*landscape, CellNames(*landscape).back());
    // Only the note is compared; the last cell is the last fingering of the last note.
    EXPECT_EQ(landscape->CurrentNote().name, Current(*landscape).notes.back().name);
}

TEST(ChartViewTest, OpeningOneViewClosesTheOther) {
    auto rig = ShippedRig();
    rig->Tap(OPEN);
    rig->Tap("Canvas/TopBar/Inner/Listen");
    EXPECT_FALSE(rig->Shown("Canvas/Safe/ChartView"));
    EXPECT_TRUE(rig->Shown("Canvas/Safe/ListenerView"));
    // Leaves both views closed, so that the two taps that follow start by opening the chart.
    rig->Tap("Canvas/Safe/ListenerView/Header/Close");
    EXPECT_FALSE(rig->Shown("Canvas/Safe/ListenerView"));
    rig->Tap(OPEN);
    rig->Tap(OPEN);
    EXPECT_FALSE(rig->Shown("Canvas/Safe/ChartView")) << "its own button closes it again";
}

// The views reach into the banner's corner: while one is open the banner stays out of sight,
// and closing it gives the corner back only if the keyboard has not taken it meanwhile.
TEST(ChartViewTest, AnOpenViewKeepsTheBannerOutOfSight) {
    const std::string listen = "Canvas/TopBar/Inner/Listen";
    const std::string piano = "Canvas/TopBar/Inner/Tabs/Piano";
    // Each case starts from a fresh scene. In {piano, OPEN, OPEN} the chart is closed again but
    // the keyboard still holds the corner, so it is not free; a further piano tap frees it. In
    // {OPEN, piano, OPEN} the keyboard comes while the chart is open and keeps the corner after
    // the chart has gone.
    struct Case {
        std::vector<std::string> taps;
        bool roomFree;
    } cases[] = {
        {{}, true},
        {{OPEN}, false},
        {{OPEN, OPEN}, true},
        {{OPEN, listen}, false},
        {{OPEN, listen, listen}, true},
        {{piano, OPEN, OPEN}, false},
        {{OPEN, piano, OPEN}, false},
        {{piano, OPEN, OPEN, piano}, true},
    };
    for (const Case& c : cases) {
        // Created inside the loop, so views or a keyboard opened by one case do not carry over
        // into the next.
        auto rig = ShippedRig();
        std::string steps;
        for (const std::string& tap : c.taps) {
            rig->Tap(tap);
            // Keeps the part after the last slash for the failure message, so the piano path adds
            // " Piano".
            steps += " " + tap.substr(tap.rfind('/') + 1);
        }
        EXPECT_EQ(HouseAdsState::Get().bannerRoomFree, c.roomFree) << "after" << steps;
    }
}

}  // namespace
