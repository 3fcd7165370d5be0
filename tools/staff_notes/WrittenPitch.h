#pragma once

#include <string>
#include <vector>

// One written pitch of the chromatic scale, as its staff picture names it: "C4", "C#4".
// Pitches are counted in MIDI numbers (60 = C4); black keys are named with sharps.
class WrittenPitch {
public:
    enum class Accidental { None, Sharp, Flat };

    // One note head as written on the staff.
    struct Spelling {
        int letter = 0;  // 0 = C ... 6 = B
        int octave = 4;
        Accidental accidental = Accidental::None;

        // Staff position in half spaces above the bottom line of a treble staff (E4 = 0).
        int StaffStep() const;
    };

    explicit WrittenPitch(int midiNumber);

    int MidiNumber() const { return _midiNumber; }
    // "C4", "C#4": the sharp spelling with its octave.
    std::string Name() const;
    // The spellings drawn: one natural, or for a black key the sharp spelling then the flat one.
    std::vector<Spelling> Spellings() const;

    // Every pitch from `lowest` to `highest` inclusive.
    static std::vector<WrittenPitch> Range(int lowest, int highest);

private:
    int _midiNumber;
};
