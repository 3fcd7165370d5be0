#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "tools/render_sounds/PitchAnalysis.h"

namespace {

constexpr int RATE = 44100;

// A steady tone of 0.65 s (the length of a clip's steady part) with the given harmonic amplitudes
// and some white noise.
std::vector<float> Tone(double hz, std::vector<double> harmonics, double noise) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-noise, noise);
    std::vector<float> samples(RATE * 65 / 100);
    for (size_t i = 0; i < samples.size(); ++i) {
        double value = jitter(random);
        for (size_t h = 0; h < harmonics.size(); ++h) {
            value += harmonics[h] * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(h + 1) * i / RATE + h);
        }
        samples[i] = static_cast<float>(0.3 * value);
    }
    return samples;
}

TEST(PitchAnalysis, FindsTheFundamentalToAFractionOfACent) {
    const struct {
        double hz;
        std::vector<double> harmonics;
        double noise;
    } cases[] = {
        {MidiHz(60) * std::exp2(1.7 / 1200.0), {1.0, 0.3, 0.2}, 0.0},  // C4, 1.7 cents sharp
        {MidiHz(98) * std::exp2(-2.4 / 1200.0), {1.0, 0.1}, 0.05},     // D7, flat, noisy
        {MidiHz(74), {0.6, 1.0, 0.5, 0.3}, 0.02},                      // octave above stronger than the note
        {MidiHz(85) * std::exp2(40.0 / 1200.0), {1.0}, 0.0},           // far from any semitone
    };
    for (const auto& c : cases) {
        const std::vector<float> tone = Tone(c.hz, c.harmonics, c.noise);
        EXPECT_NEAR(CentsBetween(FundamentalHz(tone, RATE), c.hz), 0.0, 0.05) << c.hz;
    }
}

TEST(PitchAnalysis, SilenceAndShortInputHaveNoPitch) {
    EXPECT_EQ(FundamentalHz(std::vector<float>(RATE / 2, 0.0f), RATE), 0.0);
    EXPECT_EQ(FundamentalHz(std::vector<float>(100, 0.5f), RATE), 0.0);
}

TEST(PitchAnalysis, MidiAndCents) {
    EXPECT_DOUBLE_EQ(MidiHz(69), 440.0);
    EXPECT_NEAR(MidiHz(60), 261.6256, 1e-4);
    EXPECT_NEAR(CentsBetween(880.0, 440.0), 1200.0, 1e-9);
    EXPECT_NEAR(CentsBetween(MidiHz(71), MidiHz(72)), -100.0, 1e-9);
}

}  // namespace
