#pragma once
#include <span>

// Fundamental frequency of a steady tone: a YIN estimate (robust against octave errors)
// refined to the peak of the Hann-windowed spectrum near it (precise to a small fraction of
// a cent over a few tenths of a second). Returns 0 when no period is found.
double FundamentalHz(std::span<const float> samples, int sampleRate);

// Equal-tempered frequency of a MIDI note, A4 = 69 = 440 Hz.
double MidiHz(int midiNumber);

// Signed distance from `referenceHz` to `hz` in cents.
double CentsBetween(double hz, double referenceHz);
