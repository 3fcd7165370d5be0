#include "tools/render_sounds/PitchAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

constexpr double MIN_HZ = 100.0;
constexpr double MAX_HZ = 5000.0;
constexpr size_t YIN_WINDOW = 2048;
constexpr double YIN_THRESHOLD = 0.1;
constexpr double APERIODIC = 0.5;  // no dip this deep: noise or silence, not a tone
constexpr double SEARCH_CENTS = 50.0;

// Parabola through three neighbouring values; the offset of its vertex from the middle one.
double VertexOffset(double before, double at, double after) {
    const double curvature = before - 2.0 * at + after;
    return curvature == 0.0 ? 0.0 : 0.5 * (before - after) / curvature;
}

// YIN's cumulative mean normalised difference; the first dip under the threshold is the period.
double YinHz(std::span<const float> x, int sampleRate) {
    const size_t maxLag = static_cast<size_t>(sampleRate / MIN_HZ);
    const size_t minLag = static_cast<size_t>(sampleRate / MAX_HZ);
    if (x.size() < YIN_WINDOW + maxLag + 1) return 0.0;
    std::vector<double> cmnd(maxLag + 2, 1.0);
    double running = 0.0;
    for (size_t lag = 1; lag <= maxLag + 1; ++lag) {
        double d = 0.0;
        for (size_t j = 0; j < YIN_WINDOW; ++j) {
            const double diff = static_cast<double>(x[j]) - x[j + lag];
            d += diff * diff;
        }
        running += d;
        cmnd[lag] = running > 0.0 ? d * static_cast<double>(lag) / running : 1.0;
    }
    size_t best = minLag;
    for (size_t lag = minLag; lag <= maxLag; ++lag) {
        if (cmnd[lag] < YIN_THRESHOLD) {
            while (lag + 1 <= maxLag && cmnd[lag + 1] < cmnd[lag]) ++lag;
            best = lag;
            break;
        }
        if (cmnd[lag] < cmnd[best]) best = lag;
    }
    if (cmnd[best] > APERIODIC) return 0.0;
    const double period = static_cast<double>(best) + VertexOffset(cmnd[best - 1], cmnd[best], cmnd[best + 1]);
    return sampleRate / period;
}

class WindowedSpectrum {
public:
    WindowedSpectrum(std::span<const float> x, int sampleRate) : sampleRate(sampleRate), windowed(x.size()) {
        const double n = static_cast<double>(x.size());
        for (size_t i = 0; i < x.size(); ++i) {
            windowed[i] = x[i] * 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / (n - 1.0)));
        }
    }

    double Magnitude(double hz) const {
        const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi * hz / sampleRate);
        std::complex<double> phasor = 1.0, sum = 0.0;
        for (double sample : windowed) {
            sum += sample * phasor;
            phasor *= step;
        }
        return std::abs(sum);
    }

    double MagnitudeAtCents(double baseHz, double cents) const { return Magnitude(baseHz * std::exp2(cents / 1200.0)); }

private:
    int sampleRate;
    std::vector<double> windowed;
};

// Scans ±50 cents around the guess in 1-cent steps, then closes in on the peak by golden section.
double SpectralPeakHz(std::span<const float> x, int sampleRate, double guessHz) {
    const WindowedSpectrum spectrum(x, sampleRate);
    double bestCents = -SEARCH_CENTS, bestMagnitude = -1.0;
    for (double cents = -SEARCH_CENTS; cents <= SEARCH_CENTS; cents += 1.0) {
        const double magnitude = spectrum.MagnitudeAtCents(guessHz, cents);
        if (magnitude > bestMagnitude) bestMagnitude = magnitude, bestCents = cents;
    }
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double low = bestCents - 1.0, high = bestCents + 1.0;
    while (high - low > 1e-4) {
        const double a = high - ratio * (high - low), b = low + ratio * (high - low);
        if (spectrum.MagnitudeAtCents(guessHz, a) > spectrum.MagnitudeAtCents(guessHz, b)) {
            high = b;
        } else {
            low = a;
        }
    }
    return guessHz * std::exp2((low + high) / 2400.0);
}

}  // namespace

double FundamentalHz(std::span<const float> samples, int sampleRate) {
    const double guess = YinHz(samples, sampleRate);
    return guess > 0.0 ? SpectralPeakHz(samples, sampleRate, guess) : 0.0;
}

double MidiHz(int midiNumber) { return 440.0 * std::exp2((midiNumber - 69) / 12.0); }

double CentsBetween(double hz, double referenceHz) { return 1200.0 * std::log2(hz / referenceHz); }
