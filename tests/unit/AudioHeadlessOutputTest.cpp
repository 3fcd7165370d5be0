#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/platform/headless/HeadlessAudio.h"

using engine::AudioClip;
using engine::HeadlessAudio;
using engine::Mixer;
using engine::VoiceId;

namespace {

VoiceId PlayConstant(Mixer& mixer, float value, int frames) {
    VoiceId id = mixer.CreateVoice();
    mixer.SetClip(id, std::make_shared<const AudioClip>(mixer.SampleRate(), 1, std::vector<float>(frames, value)));
    mixer.Play(id);
    return id;
}

TEST(AudioHeadlessOutput, VoiceEndsAtTheFrameItsClipEnds) {
    Mixer mixer;
    HeadlessAudio output(mixer);
    VoiceId id = PlayConstant(mixer, 0.5f, 66150);  // 1.5 s
    for (int frame = 0; frame < 89; ++frame) output.Advance(1.0 / 60.0);
    EXPECT_TRUE(mixer.IsPlaying(id)) << "89 frames of 1/60 s are 1.4833 s";
    output.Advance(1.0 / 60.0);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(output.FramesMixed(), 66150);
}

TEST(AudioHeadlessOutput, FractionsOfAFrameAreCarriedOver) {
    const struct {
        double step;
        int steps;
        int64_t frames;
    } cases[] = {
        {1.0 / (3 * 44100.0), 3, 1},
        {1.0 / 144.0, 4, 1225},  // 306.25 frames each
        {0.0, 10, 0},
        {-1.0, 2, 0},  // a clock that went backwards mixes nothing
    };
    for (const auto& c : cases) {
        Mixer mixer;
        HeadlessAudio output(mixer);
        for (int i = 0; i < c.steps; ++i) output.Advance(c.step);
        EXPECT_EQ(output.FramesMixed(), c.frames) << c.step;
    }
}

TEST(AudioHeadlessOutput, KeepsTheMostRecentMixedAudio) {
    Mixer mixer(100);  // 100 Hz keeps the numbers small
    HeadlessAudio output(mixer, 0.5);
    PlayConstant(mixer, 0.25f, 30);
    output.Advance(0.2);
    ASSERT_EQ(output.Captured().size(), 20u);
    EXPECT_EQ(output.Captured()[0], 0.25f);
    output.Advance(1.0);  // 10 more frames of sound, then silence
    ASSERT_EQ(output.Captured().size(), 50u);
    EXPECT_EQ(output.Captured()[0], 0.0f);
    EXPECT_EQ(output.Captured()[49], 0.0f);
    output.ClearCaptured();
    EXPECT_TRUE(output.Captured().empty());
}

}  // namespace
