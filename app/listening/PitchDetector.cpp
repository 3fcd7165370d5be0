#include "app/listening/PitchDetector.h"

#include "app/listening/AubioLibrary.h"

#include <algorithm>
#include <cmath>

engine::Result<void> PitchDetector::Available() {
    const engine::Result<AubioLibrary>& aubio = AubioLibrary::Shared();
    if (!aubio) return engine::Failure{aubio.Error()};
    return {};
}

PitchDetector::PitchDetector(int sampleRate) : sampleRate(sampleRate) { Open(); }

PitchDetector::~PitchDetector() { Close(); }

void PitchDetector::Open() {
    const engine::Result<AubioLibrary>& aubio = AubioLibrary::Shared();
    if (!aubio) return;
    library = &*aubio;
    auto* detector = library->newPitch("yinfast", WINDOW, HOP, static_cast<uint_t>(sampleRate));
    library->pitchSetUnit(detector, "Hz");
    // Quiet hops are judged by the level below, not left to aubio's gate.
    library->pitchSetSilence(detector, -120);
    pitch = detector;
    hop = library->newFvec(HOP);
    out = library->newFvec(1);
    vocoder = library->newPvoc(WINDOW, HOP);
    spectrum = library->newCvec(WINDOW);
    lastPhases.clear();
    filled = 0;
}

void PitchDetector::Close() {
    if (pitch) library->deletePitch(static_cast<aubio_pitch_t*>(pitch));
    if (hop) library->deleteFvec(static_cast<fvec_t*>(hop));
    if (out) library->deleteFvec(static_cast<fvec_t*>(out));
    if (vocoder) library->deletePvoc(static_cast<aubio_pvoc_t*>(vocoder));
    if (spectrum) library->deleteCvec(static_cast<cvec_t*>(spectrum));
    pitch = hop = out = vocoder = spectrum = nullptr;
}

void PitchDetector::Reset() {
    Close();
    Open();
}

double PitchDetector::Refined(double yinHz) const {
    const auto* bins = static_cast<const cvec_t*>(spectrum);
    const int last = static_cast<int>(bins->length) - 1;
    const int guess = static_cast<int>(std::lround(yinHz * WINDOW / sampleRate));
    if (lastPhases.empty() || guess < 1 || guess >= last) return yinHz;
    int peak = guess;
    for (int k = std::max(1, guess - 2); k <= std::min(last - 1, guess + 2); ++k)
        if (bins->norm[k] > bins->norm[peak]) peak = k;
    // The phase a partial at the bin's centre frequency gains over a hop; the rest of the
    // advance (wrapped to one turn) is how far the partial lies from that centre.
    const double expected = 2 * M_PI * peak * HOP / WINDOW;
    double deviation = bins->phas[peak] - lastPhases[static_cast<size_t>(peak)] - expected;
    deviation -= 2 * M_PI * std::round(deviation / (2 * M_PI));
    const double hz = (peak + deviation * WINDOW / (2 * M_PI * HOP)) * sampleRate / WINDOW;
    // A refinement that strays by more than a quarter tone found another partial: keep YIN's.
    return std::abs(12 * std::log2(hz / yinHz)) < 0.5 ? hz : yinHz;
}

void PitchDetector::Feed(std::span<const float> samples, std::vector<Reading>& readings) {
    if (!library) return;
    auto* in = static_cast<fvec_t*>(hop);
    auto* result = static_cast<fvec_t*>(out);
    for (float sample : samples) {
        in->data[filled++] = sample;
        if (filled < HOP) continue;
        filled = 0;
        double energy = 0;
        for (int i = 0; i < HOP; ++i) energy += static_cast<double>(in->data[i]) * in->data[i];
        library->pitchDo(static_cast<aubio_pitch_t*>(pitch), in, result);
        auto* bins = static_cast<cvec_t*>(spectrum);
        library->pvocDo(static_cast<aubio_pvoc_t*>(vocoder), in, bins);
        Reading reading;
        reading.hz = result->data[0] > 0 ? Refined(result->data[0]) : 0;
        lastPhases.assign(bins->phas, bins->phas + bins->length);
        reading.confidence = library->pitchGetConfidence(static_cast<aubio_pitch_t*>(pitch));
        reading.levelDb = energy > 0 ? 10 * std::log10(energy / HOP) : -200;
        readings.push_back(reading);
    }
}
