#pragma once
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tools/render_sounds/ClipRequest.h"
#include "tools/render_sounds/NoteSynth.h"

// The shape of every note clip: 1.5 s at 44.1 kHz, the key held for 1 s, the release left to
// ring, the last 20 ms faded out, the peak at -3 dBFS.
struct ClipFormat {
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int TOTAL_FRAMES = SAMPLE_RATE * 3 / 2;
    static constexpr int HOLD_FRAMES = SAMPLE_RATE;
    static constexpr int FADE_FRAMES = SAMPLE_RATE / 50;
    static constexpr double PEAK_DBFS = -3.0;

    // The sustained part of a clip, clear of the attack and the release: where pitch is measured.
    static std::span<const float> SteadyPart(std::span<const float> clip);
};

struct RenderedClip {
    std::vector<float> samples;
    double correctionCents = 0.0;  // retuning applied to the sound font's sample
    double errorCents = 0.0;       // remaining distance from the note's pitch
};

// Renders note clips with a sound font, retuning each note until its measured fundamental
// matches the MIDI pitch. Each clip gets a synth of its own, so a clip comes out the same
// bytes whatever was rendered before it or beside it.
class ClipRenderer {
public:
    explicit ClipRenderer(std::filesystem::path soundFont) : soundFont(std::move(soundFont)) {}

    std::string PresetName(int program) const;
    RenderedClip Render(const ClipRequest& request) const;

private:
    std::filesystem::path soundFont;
};
