#include "tools/staff_notes/StaffPicture.h"
#include "tools/staff_notes/WrittenPitch.h"

#include <gtest/gtest.h>

namespace {

using Accidental = WrittenPitch::Accidental;

struct PitchCase {
    int midi;
    const char* name;
    int firstStep;  // staff step of the (first) spelling, E4 = 0
    int spellings;
};

TEST(WrittenPitch, NamesAndStaffStepsAcrossTheRange) {
    const PitchCase cases[] = {
        {57, "A3", -4, 1}, {58, "A#3", -4, 2}, {59, "B3", -3, 1}, {60, "C4", -2, 1},  {61, "C#4", -2, 2},
        {64, "E4", 0, 1},  {71, "B4", 4, 1},   {72, "C5", 5, 1},  {77, "F5", 8, 1},   {82, "A#5", 10, 2},
        {83, "B5", 11, 1}, {84, "C6", 12, 1},  {91, "G6", 16, 1}, {92, "G#6", 16, 2}, {93, "A6", 17, 1},
    };
    for (const PitchCase& c : cases) {
        WrittenPitch pitch(c.midi);
        EXPECT_EQ(pitch.Name(), c.name) << c.midi;
        ASSERT_EQ(pitch.Spellings().size(), static_cast<std::size_t>(c.spellings)) << c.name;
        EXPECT_EQ(pitch.Spellings()[0].StaffStep(), c.firstStep) << c.name;
        EXPECT_EQ(StaffPicture(pitch).FileName(), std::string("Staff_") + c.name + ".svg");
    }
}

TEST(WrittenPitch, BlackKeysAreSpelledSharpThenFlatOnTheNextLetter) {
    for (int midi : {61, 63, 66, 68, 70, 73, 75, 78, 80, 82, 85, 87, 90, 92}) {
        std::vector<WrittenPitch::Spelling> spellings = WrittenPitch(midi).Spellings();
        ASSERT_EQ(spellings.size(), 2u) << midi;
        EXPECT_EQ(spellings[0].accidental, Accidental::Sharp) << midi;
        EXPECT_EQ(spellings[1].accidental, Accidental::Flat) << midi;
        EXPECT_EQ(spellings[1].StaffStep(), spellings[0].StaffStep() + 1) << midi;
        EXPECT_EQ(spellings[0].octave, midi / 12 - 1) << midi;
    }
    for (int midi : {60, 62, 64, 65, 67, 69, 71}) {
        std::vector<WrittenPitch::Spelling> spellings = WrittenPitch(midi).Spellings();
        ASSERT_EQ(spellings.size(), 1u) << midi;
        EXPECT_EQ(spellings[0].accidental, Accidental::None) << midi;
    }
}

TEST(WrittenPitch, RangeIsInclusive) {
    std::vector<WrittenPitch> range = WrittenPitch::Range(57, 93);
    ASSERT_EQ(range.size(), 37u);
    EXPECT_EQ(range.front().Name(), "A3");
    EXPECT_EQ(range.back().Name(), "A6");
}

}  // namespace
