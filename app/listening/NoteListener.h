#pragma once

#include "app/listening/PitchDetector.h"

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Note;

// What the listening mode shows for the sound it hears: the nearest note of the instrument
// with its distance in cents, steadied over a short window. A window of mostly quiet or
// unpitched hops (silence, breath noise) shows nothing; the note shown is the median of the
// pitched hops with the stray ones (octave slips, the attack) left out, averaged, so that
// vibrato settles on its centre.
//
// A pitch outside the instrument's range is shown as out of range, with the fingering of the
// same note name in the nearest octave that the instrument has.
class NoteListener {
public:
    static constexpr double WINDOW_SECONDS = 0.35;
    static constexpr double MIN_CONFIDENCE = 0.8;
    static constexpr double SILENCE_DB = -45;
    // Share of the window's hops that must be pitched, and agree, for a note to show.
    static constexpr double MIN_PITCHED_SHARE = 0.6;
    static constexpr double DEFAULT_REFERENCE_HZ = 440;

    struct Heard {
        double hz = 0;
        std::string noteName;         // the heard pitch's name as the data names notes ("A5", "C#6")
        double cents = 0;             // sharp above 0, flat below, from the nearest equal-tempered note
        const Note* shown = nullptr;  // the instrument's note whose fingering is shown
        bool inRange = false;
    };

    explicit NoteListener(int sampleRate);

    // The notes to choose from (the current instrument's); kept by pointer, so the list must
    // outlive the listener's use of it or be set again.
    void SetNotes(const std::vector<Note>* notes);
    // A4 in Hz (440, 442, 415): the tuning that the cents are measured against.
    void SetReferencePitch(double hz) { referenceHz = hz; }
    double ReferencePitch() const { return referenceHz; }

    void Hear(std::span<const float> samples);
    // Forgets what was heard (listening stops or starts again).
    void Reset();
    const std::optional<Heard>& Current() const { return current; }

    // The name of a MIDI note as the data writes it (60 -> "C4", 61 -> "C#4").
    static std::string NoteNameOf(int midi);

private:
    std::optional<Heard> Judge() const;
    const Note* NoteFor(int midi, bool& inRange) const;

    PitchDetector detector;
    size_t windowHops;
    std::deque<PitchDetector::Reading> window;
    std::vector<PitchDetector::Reading> fresh;
    const std::vector<Note>* notes = nullptr;
    double referenceHz = DEFAULT_REFERENCE_HZ;
    std::optional<Heard> current;
};
