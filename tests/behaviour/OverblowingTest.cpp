// The "+" of an overblown fingering: the rule on a small chart (an unbroken run of octaves with
// the same holes, token order and spacing aside), and the mark beside the shipped whistle's
// picture, which follows the note and the variant.
#include "app/records/Overblowing.h"

#include <gtest/gtest.h>

#include "MainSceneFixture.h"
#include "app/records/Fingering.h"

namespace {

Note MakeNote(const std::string& name, int midi, std::vector<std::string> fingerings) {
    Note note;
    note.name = name;
    note.midiNumber = std::to_string(midi);
    for (std::string& f : fingerings) note.noteVariants.push_back(NoteVariants{"", std::move(f)});
    return note;
}

TEST(OverblowingTest, OnePlusPerOctaveOfTheSameFingeringBelow) {
    Flute chart;
    chart.notes = {MakeNote("D5", 74, {"0 1 2 3 4 5"}), MakeNote("C6", 84, {"1 2", "0h"}),
                   MakeNote("C#6", 85, {""}),           MakeNote("D6", 86, {"1 2 3 4 5", "5 4 3 2 1 0"}),
                   MakeNote("C7", 96, {"2 1", "0h"}),   MakeNote("C#7", 97, {""}),
                   MakeNote("D7", 98, {"0 1 2 3 4 5"}), MakeNote("E7", 100, {"0 1 2 3 4"}),
                   MakeNote("bad", 0, {"1 2"})};
    chart.notes.back().midiNumber = "x96";
    struct Case {
        size_t note, variant;
        int octaves;
    };
    const Case cases[] = {
        {1, 0, 0},  // C6: nothing an octave lower
        {3, 0, 0},  // D6 with the top hole open differs from D5
        {3, 1, 1},  // D6 all down, in another order: D5's fingering
        {4, 0, 1},  // C7 "2 1" is C6's "1 2"
        {4, 1, 1},  // half holes count as half holes
        {5, 0, 1},  // every hole open, twice
        {6, 0, 2},  // D7 all down: D6 and D5 have it
        {7, 0, 0},  // no E6 in the chart
        {8, 0, 0},  // no MIDI number
        {4, 5, 0},  // no such variant
    };
    for (const Case& c : cases)
        EXPECT_EQ(OverblownOctaves(chart, chart.notes[c.note], c.variant), c.octaves)
            << chart.notes[c.note].name << " variant " << c.variant;
}

TEST(OverblowingTest, SameHolesComparesWhatEachHoleShows) {
    EXPECT_TRUE(SameHoles("0 1 2", "2 1 0"));
    EXPECT_TRUE(SameHoles("", ""));
    EXPECT_TRUE(SameHoles("3h 3", "3"));  // closed wins over half closed
    EXPECT_FALSE(SameHoles("0 1", "0 1h"));
    EXPECT_FALSE(SameHoles("0 1", "0 1 2"));
    EXPECT_FALSE(SameHoles("0", ""));
}

// The shipped whistle: its second octave overblows the first, its top D is a fingering of its
// own, and the mark hides for the recorders' notes.
TEST(OverblowMarkTest, TheShippedWhistlesSecondOctaveShowsThePlus) {
    auto shipped = mainscene::ShippedRig();
    mainscene::MainSceneRig& rig = *shipped;
    const std::string mark = "Canvas/Safe/Content/Overblow/Mark";
    EXPECT_FALSE(rig.Shown(mark)) << "the soprano's C6 at start";
    rig.Controller().SetFluteByName("TinWhistleD", true);
    struct Case {
        const char* note;
        int variant;
        bool plus;
    };
    const Case cases[] = {{"E5", 0, false}, {"E6", 0, true}, {"D6", 0, false}, {"D6", 1, true},
                          {"C7", 0, true},  {"C7", 1, true}, {"C#7", 0, true}, {"D7", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.note) + " variant " + std::to_string(c.variant));
        rig.Controller().SetNoteByName(c.note);
        for (int i = 0; i < c.variant; ++i) rig.Controller().NextVariant();
        rig.Frame();
        EXPECT_EQ(rig.CurrentNote().name, c.note);
        EXPECT_EQ(rig.Shown(mark), c.plus);
        if (c.plus) {
            EXPECT_EQ(rig.TextOf(mark + "/Label"), "+");
        }
    }
}

}  // namespace
