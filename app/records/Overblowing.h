#pragma once
#include <cstddef>

#include "app/records/Flute.h"

// The "+" of a fingering chart: a fingering that sounds an octave above a note of the same
// instrument with the same fingering is overblown, and charts mark it with one "+" per octave.
// Counted as an unbroken run downwards: the note 12 semitones lower has a fingering with the
// same holes closed and half closed, then the one 24 lower, and so on; 0 when the note 12
// lower has none (or is not in the chart).
int OverblownOctaves(const Flute& flute, const Note& note, size_t variant);
