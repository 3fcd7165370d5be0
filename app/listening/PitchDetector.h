#pragma once

#include <span>
#include <vector>

#include "engine/core/Result.h"

struct AubioLibrary;

// The pitch of a stream of mono samples, hop by hop: a reading for every HOP samples, over the
// last WINDOW samples. aubio's YIN method (its fast, FFT-based form "yinfast"; aubio 0.4.9's
// "yinfft" reports no usable confidence) finds the period and says how periodic the sound is;
// the frequency is then refined to the fundamental's instantaneous frequency, from the phase
// advance of its peak in aubio's phase vocoder between two hops. YIN alone reads high notes a
// few cents off (its interpolation between samples); the phase is exact to a fraction of a cent.
// aubio is loaded at the first detector (AubioLibrary); without it a detector reads nothing.
class PitchDetector {
public:
    static constexpr int WINDOW = 2048;
    static constexpr int HOP = 512;

    struct Reading {
        double hz = 0;          // 0 when aubio finds no pitch
        double confidence = 0;  // aubio's, 0 to 1: how periodic the window is
        double levelDb = -200;  // the hop's RMS level in dB relative to full scale
    };

    // Whether aubio could be loaded, or why not ("listening needs libaubio …").
    static engine::Result<void> Available();

    explicit PitchDetector(int sampleRate);
    ~PitchDetector();
    PitchDetector(const PitchDetector&) = delete;
    PitchDetector& operator=(const PitchDetector&) = delete;

    int SampleRate() const { return sampleRate; }
    // Appends a reading to `readings` for each hop that the samples complete.
    void Feed(std::span<const float> samples, std::vector<Reading>& readings);
    // Forgets the samples of an unfinished hop and the window (a new sound starts).
    void Reset();

private:
    void Open();
    void Close();
    // The frequency near `yinHz` from the phase advance of the strongest bin around it.
    double Refined(double yinHz) const;

    int sampleRate;
    const AubioLibrary* library = nullptr;  // null when aubio could not be loaded
    void* pitch = nullptr;                  // aubio_pitch_t
    void* hop = nullptr;                    // fvec_t of HOP samples
    void* out = nullptr;                    // fvec_t of 1
    void* vocoder = nullptr;                // aubio_pvoc_t
    void* spectrum = nullptr;               // cvec_t
    std::vector<double> lastPhases;         // of the previous hop; empty before the first
    int filled = 0;                         // samples of the hop gathered so far
};
