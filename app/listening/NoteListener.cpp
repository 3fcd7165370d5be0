#include "app/listening/NoteListener.h"

#include "app/records/Note.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Semitones above A4 at the reference pitch, as a real number.
double SemitonesFromA4(double hz, double referenceHz) { return 12 * std::log2(hz / referenceHz); }

int MidiNumberOf(const Note& note) {
    char* end = nullptr;
    long midi = std::strtol(note.midiNumber.c_str(), &end, 10);
    return end && *end == '\0' && !note.midiNumber.empty() ? static_cast<int>(midi) : -1;
}

}  // namespace

NoteListener::NoteListener(int sampleRate)
    : detector(sampleRate),
      windowHops(static_cast<size_t>(std::lround(WINDOW_SECONDS * sampleRate / PitchDetector::HOP))) {}

void NoteListener::SetNotes(const std::vector<Note>* list) { notes = list; }

void NoteListener::Reset() {
    detector.Reset();
    window.clear();
    current.reset();
}

void NoteListener::Hear(std::span<const float> samples) {
    fresh.clear();
    detector.Feed(samples, fresh);
    if (fresh.empty()) return;
    for (const PitchDetector::Reading& reading : fresh) {
        window.push_back(reading);
        if (window.size() > windowHops) window.pop_front();
    }
    current = Judge();
}

std::optional<NoteListener::Heard> NoteListener::Judge() const {
    std::vector<double> pitched;  // semitones from A4
    for (const PitchDetector::Reading& r : window) {
        if (r.hz > 0 && r.confidence >= MIN_CONFIDENCE && r.levelDb >= SILENCE_DB)
            pitched.push_back(SemitonesFromA4(r.hz, referenceHz));
    }
    const double needed = MIN_PITCHED_SHARE * static_cast<double>(windowHops);
    if (static_cast<double>(pitched.size()) < needed) return std::nullopt;
    std::vector<double> sorted = pitched;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    const double median = sorted[sorted.size() / 2];
    double sum = 0;
    int agreeing = 0;
    for (double s : pitched) {
        if (std::abs(s - median) > 0.5) continue;
        sum += s;
        ++agreeing;
    }
    if (agreeing < needed) return std::nullopt;
    const double semitones = sum / agreeing;
    const int nearest = static_cast<int>(std::lround(semitones)) + 69;
    Heard heard;
    heard.hz = referenceHz * std::exp2(semitones / 12);
    heard.noteName = NoteNameOf(nearest);
    heard.cents = 100 * (semitones + 69 - nearest);
    heard.shown = NoteFor(nearest, heard.inRange);
    return heard;
}

const Note* NoteListener::NoteFor(int midi, bool& inRange) const {
    inRange = false;
    if (!notes) return nullptr;
    const Note* best = nullptr;
    int bestDistance = 0;
    for (const Note& note : *notes) {
        const int m = MidiNumberOf(note);
        if (m < 0 || (m - midi) % 12 != 0) continue;
        const int distance = std::abs(m - midi);
        if (!best || distance < bestDistance) best = &note, bestDistance = distance;
    }
    inRange = best && bestDistance == 0;
    return best;
}

std::string NoteListener::NoteNameOf(int midi) {
    static const char* const names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    const int pitchClass = ((midi % 12) + 12) % 12;
    const int octave = (midi - pitchClass) / 12 - 1;
    return names[pitchClass] + std::to_string(octave);
}
