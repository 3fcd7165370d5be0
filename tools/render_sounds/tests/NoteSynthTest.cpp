#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/Mixer.h"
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

// The largest change between neighbouring samples: a jump in the waveform (a click) shows here.
float LargestStep(std::span<const float> samples) {
    float largest = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

TEST(ClipRenderer, AHeldNoteLoopsWithoutAClickAndKeepsItsPitch) {
    const ClipRenderer renderer(TIMGM6MB_SOUNDFONT);
    for (const ClipRequest& request : {ClipRequest{"Recorder_C5", 72, RECORDER}, ClipRequest{"Whistle_D7", 98, 72}}) {
        SCOPED_TRACE(request.name);
        const RenderedClip rendered = renderer.Render(request);
        EXPECT_EQ(rendered.loop.end, ClipFormat::HOLD_FRAMES) << "the release follows the loop";
        EXPECT_GE(rendered.loop.Frames(), ClipFormat::LOOP_MIN_FRAMES);
        EXPECT_LE(rendered.loop.Frames(), ClipFormat::LOOP_MAX_FRAMES);

        // Held for 3 s, far past the clip's own 1.5 s, through the app's mixer.
        auto clip = std::make_shared<engine::AudioClip>(ClipFormat::SAMPLE_RATE, 1, rendered.samples);
        ASSERT_TRUE(clip->SetSustain(rendered.loop));
        engine::Mixer mixer(ClipFormat::SAMPLE_RATE);
        engine::VoiceId voice = mixer.CreateVoice();
        mixer.SetClip(voice, clip);
        mixer.SetHeld(voice, true);
        mixer.Play(voice);
        std::vector<float> held(3 * ClipFormat::SAMPLE_RATE);
        mixer.Mix(held);
        EXPECT_TRUE(mixer.IsPlaying(voice));
        const std::span<const float> looping = std::span<const float>(held).subspan(ClipFormat::SAMPLE_RATE);
        const std::span<const float> steady = ClipFormat::SteadyPart(rendered.samples);
        EXPECT_LE(LargestStep(looping), 1.05f * LargestStep(steady)) << "no step where the loop joins";
        // Held, the note keeps the pitch of the stretch it repeats (the whistle's has vibrato).
        const auto once = std::span<const float>(rendered.samples)
                              .subspan(static_cast<size_t>(rendered.loop.start), size_t(rendered.loop.Frames()));
        EXPECT_NEAR(
            CentsBetween(FundamentalHz(looping, ClipFormat::SAMPLE_RATE), FundamentalHz(once, ClipFormat::SAMPLE_RATE)),
            0.0, 0.5);
    }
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
