#pragma once
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "tools/render_sounds/ClipRequest.h"
#include "tools/render_sounds/NoteSynth.h"

// The shape of every note clip: 1.5 s at 44.1 kHz, the key held for 1 s, the release left to
// ring, the last 20 ms faded out, the peak at -3 dBFS. The clip's sustain loop, which a held
// piano key repeats, is a stretch of steady tone of 0.2 to 0.3 s ending where the key is let
// go, so that a note released while it loops goes straight on to its release; its length is
// the one at which the tone before its start best matches the tone before its end (the sound
// font's own samples drift in pitch, so whole periods of the note's pitch would not join).
// The loop's last LOOP_CROSSFADE_FRAMES are blended into the frames before its start, so that
// the jump back to the start joins the tone seamlessly.
struct ClipFormat {
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int TOTAL_FRAMES = SAMPLE_RATE * 3 / 2;
    static constexpr int HOLD_FRAMES = SAMPLE_RATE;
    static constexpr int FADE_FRAMES = SAMPLE_RATE / 50;
    static constexpr double PEAK_DBFS = -3.0;
    static constexpr int LOOP_MIN_FRAMES = SAMPLE_RATE * 3 / 16;
    static constexpr int LOOP_MAX_FRAMES = SAMPLE_RATE * 2 / 5;
    static constexpr int LOOP_CROSSFADE_FRAMES = SAMPLE_RATE / 50;
    static constexpr int LOOP_MATCH_FRAMES = 4096;

    // The sustained part of a clip, clear of the attack and the release: where pitch is measured.
    static std::span<const float> SteadyPart(std::span<const float> clip);
    // The best matching loop of a rendered note, ending at HOLD_FRAMES.
    static engine::SustainLoop LoopIn(std::span<const float> clip);
    // How well two stretches of tone match: their normalised cross-correlation, 1 for the same
    // shape, 0 for none.
    static double Match(std::span<const float> a, std::span<const float> b);
};

struct RenderedClip {
    std::vector<float> samples;
    engine::SustainLoop loop;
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
