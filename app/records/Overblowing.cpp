#include "app/records/Overblowing.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "app/records/Fingering.h"

namespace {

std::optional<int> MidiOf(const Note& note) {
    int value = 0;
    const char* end = note.midiNumber.data() + note.midiNumber.size();
    auto [stop, error] = std::from_chars(note.midiNumber.data(), end, value);
    if (error != std::errc() || stop != end || note.midiNumber.empty()) return std::nullopt;
    return value;
}

const Note* NoteAt(const Flute& flute, int midi) {
    auto match =
        std::find_if(flute.notes.begin(), flute.notes.end(), [midi](const Note& n) { return MidiOf(n) == midi; });
    return match == flute.notes.end() ? nullptr : &*match;
}

bool HasFingering(const Note& note, const std::string& holes) {
    return std::any_of(note.noteVariants.begin(), note.noteVariants.end(),
                       [&](const NoteVariants& v) { return SameHoles(v.holesIndexes, holes); });
}

}  // namespace

int OverblownOctaves(const Flute& flute, const Note& note, size_t variant) {
    std::optional<int> midi = MidiOf(note);
    if (!midi || variant >= note.noteVariants.size()) return 0;
    const std::string& holes = note.noteVariants[variant].holesIndexes;
    int octaves = 0;
    for (const Note* below = NoteAt(flute, *midi - 12); below && HasFingering(*below, holes);
         below = NoteAt(flute, *midi - 12 * (octaves + 1)))
        ++octaves;
    return octaves;
}
