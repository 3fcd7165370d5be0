#include "tools/staff_notes/WrittenPitch.h"

namespace {

// Per pitch class (C = 0): the letter of its sharp spelling and whether that needs a sharp.
constexpr int SHARP_LETTER[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
constexpr bool IS_BLACK_KEY[12] = {false, true, false, true, false, false, true, false, true, false, true, false};
constexpr char LETTER_NAMES[7] = {'C', 'D', 'E', 'F', 'G', 'A', 'B'};

constexpr int E4_DIATONIC_INDEX = 4 * 7 + 2;

}  // namespace

int WrittenPitch::Spelling::StaffStep() const { return octave * 7 + letter - E4_DIATONIC_INDEX; }

WrittenPitch::WrittenPitch(int midiNumber) : _midiNumber(midiNumber) {}

std::string WrittenPitch::Name() const {
    int pitchClass = _midiNumber % 12;
    std::string name(1, LETTER_NAMES[SHARP_LETTER[pitchClass]]);
    if (IS_BLACK_KEY[pitchClass]) {
        name += '#';
    }
    return name + std::to_string(_midiNumber / 12 - 1);
}

std::vector<WrittenPitch::Spelling> WrittenPitch::Spellings() const {
    int pitchClass = _midiNumber % 12;
    int octave = _midiNumber / 12 - 1;
    int letter = SHARP_LETTER[pitchClass];
    if (!IS_BLACK_KEY[pitchClass]) {
        return {Spelling{letter, octave, Accidental::None}};
    }
    // A black key is never B#/Cb or E#/Fb, so the flat spelling is the next letter, same octave.
    return {Spelling{letter, octave, Accidental::Sharp}, Spelling{letter + 1, octave, Accidental::Flat}};
}

std::vector<WrittenPitch> WrittenPitch::Range(int lowest, int highest) {
    std::vector<WrittenPitch> pitches;
    for (int midi = lowest; midi <= highest; ++midi) {
        pitches.emplace_back(midi);
    }
    return pitches;
}
