#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/render_sounds/ClipRenderer.h"
#include "tools/render_sounds/NoteSynth.h"
#include "tools/render_sounds/PitchAnalysis.h"

namespace {

constexpr int RECORDER = 74;
const NoteShape SHAPE{ClipFormat::HOLD_FRAMES, ClipFormat::TOTAL_FRAMES};

double SoundingHz(const std::vector<float>& samples) {
    return FundamentalHz(ClipFormat::SteadyPart(samples), ClipFormat::SAMPLE_RATE);
}

TEST(ClipRenderer, AClipIsTheSameWhateverWasRenderedBefore) {
    const ClipRenderer renderer(TIMGM6MB_SOUNDFONT);
    const ClipRequest c5{"Recorder_C5", 72, RECORDER}, d7{"Whistle_D7", 98, 72};
    const RenderedClip first = renderer.Render(c5);
    renderer.Render(d7);
    EXPECT_EQ(renderer.Render(c5).samples, first.samples);
    EXPECT_EQ(first.samples.size(), static_cast<size_t>(ClipFormat::TOTAL_FRAMES));
    EXPECT_LE(std::abs(first.errorCents), 0.3);
}

TEST(NoteSynth, CorrectionRetunesOnlyThatNote) {
    NoteSynth synth(TIMGM6MB_SOUNDFONT, ClipFormat::SAMPLE_RATE);
    const double plain = SoundingHz(synth.Render(RECORDER, 72, 0.0, SHAPE));
    const double raised = SoundingHz(synth.Render(RECORDER, 72, 100.0, SHAPE));
    const double lowered = SoundingHz(synth.Render(RECORDER, 72, -37.0, SHAPE));
    EXPECT_NEAR(CentsBetween(raised, plain), 100.0, 0.5);
    EXPECT_NEAR(CentsBetween(lowered, plain), -37.0, 0.5);
    const double neighbour = SoundingHz(synth.Render(RECORDER, 74, 0.0, SHAPE));
    EXPECT_NEAR(CentsBetween(neighbour, plain), 200.0, 0.5) << "the key after a retuned one is untouched";
}

TEST(NoteSynth, UnknownProgramOrSoundFontIsRefused) {
    EXPECT_THROW(NoteSynth("/nonexistent.sf2", ClipFormat::SAMPLE_RATE), std::runtime_error);
    NoteSynth synth(TIMGM6MB_SOUNDFONT, ClipFormat::SAMPLE_RATE);
    EXPECT_EQ(synth.PresetName(RECORDER), "Recorder");
    EXPECT_THROW(synth.PresetName(127 + 1), std::runtime_error);
}

}  // namespace
