#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"

using engine::AudioClip;
using engine::Mixer;
using engine::VoiceId;

namespace {

// Clips keep 16-bit samples: a sample given as float is heard within one step of 16 bits.
constexpr float CLIP_LSB = 1.0f / 32768.0f;

float Sample(const AudioClip& clip, int index) { return AudioClip::ToFloat(clip.Pcm()[index]); }

std::shared_ptr<const AudioClip> Constant(float value, int frames, int rate = 44100) {
    return std::make_shared<const AudioClip>(rate, 1, std::vector<float>(frames, value));
}

// Sample i of a ramp is (i + 1) / 100, so every position is told apart and none is silent.
std::shared_ptr<const AudioClip> Ramp(int frames, int rate = 44100) {
    std::vector<float> samples(frames);
    for (int i = 0; i < frames; ++i) samples[i] = static_cast<float>(i + 1) / 100.0f;
    return std::make_shared<const AudioClip>(rate, 1, std::move(samples));
}

std::vector<float> Pull(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames * mixer.Channels()), 99.0f);
    mixer.Mix(out);
    return out;
}

VoiceId Start(Mixer& mixer, std::shared_ptr<const AudioClip> clip, bool loop = false) {
    VoiceId id = mixer.CreateVoice();
    mixer.SetClip(id, std::move(clip));
    mixer.SetLoop(id, loop);
    mixer.Play(id);
    return id;
}

struct SumCase {
    float a, volumeA;
    bool muteA;
    float b, volumeB;
    float expected;
};

TEST(AudioMixer, SumsVoicesWithVolumeAndMuteAndClamps) {
    const SumCase cases[] = {
        {0.25f, 1.0f, false, 0.5f, 1.0f, 0.75f},    {0.75f, 1.0f, false, 0.75f, 1.0f, 1.0f},   // clamped high
        {-0.75f, 1.0f, false, -0.75f, 1.0f, -1.0f},                                            // clamped low
        {1.0f, 1.0f, false, 1.0f, 1.0f, 1.0f},      {-1.0f, 1.0f, false, -1.0f, 1.0f, -1.0f},  // full scale, no wrap
        {1.0f, 1.0f, false, -1.0f, 1.0f, 0.0f},     {0.8f, 0.5f, false, 0.1f, 1.0f, 0.5f},
        {0.8f, 1.0f, true, 0.1f, 1.0f, 0.1f},    // muted voice is silent
        {0.8f, 2.0f, false, 0.1f, -3.0f, 0.8f},  // volumes clamped to 0..1
    };
    for (const SumCase& c : cases) {
        Mixer mixer;
        VoiceId a = Start(mixer, Constant(c.a, 64));
        VoiceId b = Start(mixer, Constant(c.b, 64));
        mixer.SetVolume(a, c.volumeA);
        mixer.SetMute(a, c.muteA);
        mixer.SetVolume(b, c.volumeB);
        for (float sample : Pull(mixer, 16)) EXPECT_NEAR(sample, c.expected, CLIP_LSB) << c.a << " + " << c.b;
        EXPECT_NEAR(mixer.LastPeak(), std::abs(c.expected), CLIP_LSB) << c.a << " + " << c.b;
    }
}

TEST(AudioMixer, EmptyMixerWritesSilence) {
    Mixer mixer(48000, 2);
    for (float sample : Pull(mixer, 8)) EXPECT_EQ(sample, 0.0f);
    EXPECT_EQ(mixer.LastPeak(), 0.0f);
}

TEST(AudioMixer, PositionAdvancesThroughTheClip) {
    Mixer mixer;
    auto clip = Ramp(100);
    VoiceId id = Start(mixer, clip);
    Pull(mixer, 30);
    EXPECT_DOUBLE_EQ(mixer.Position(id), 30.0 / 44100.0);
    std::vector<float> out = Pull(mixer, 30);
    for (int i = 0; i < 30; ++i) EXPECT_FLOAT_EQ(out[i], Sample(*clip, 30 + i));
    EXPECT_TRUE(mixer.IsPlaying(id));
}

TEST(AudioMixer, NonLoopingVoiceStopsExactlyAtItsEnd) {
    Mixer mixer;
    auto clip = Ramp(10);
    VoiceId id = Start(mixer, clip);
    Pull(mixer, 9);
    EXPECT_TRUE(mixer.IsPlaying(id));
    std::vector<float> out = Pull(mixer, 4);
    EXPECT_FLOAT_EQ(out[0], Sample(*clip, 9));
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(out[3], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.Position(id), 0.0);

    VoiceId exact = Start(mixer, clip);
    Pull(mixer, 10);
    EXPECT_FALSE(mixer.IsPlaying(exact));
}

TEST(AudioMixer, LoopingVoiceWrapsAround) {
    Mixer mixer;
    auto clip = Ramp(10);
    VoiceId id = Start(mixer, clip, true);
    std::vector<float> out = Pull(mixer, 25);
    for (int i = 0; i < 25; ++i) EXPECT_FLOAT_EQ(out[i], Sample(*clip, i % 10)) << i;
    EXPECT_TRUE(mixer.IsPlaying(id));
    EXPECT_DOUBLE_EQ(mixer.Position(id), 5.0 / 44100.0);
}

TEST(AudioMixer, PlayRestartsAndReplaces) {
    Mixer mixer;
    auto ramp = Ramp(50);
    VoiceId id = Start(mixer, ramp);
    Pull(mixer, 20);
    mixer.Play(id);  // same clip again: from the start
    EXPECT_FLOAT_EQ(Pull(mixer, 1)[0], Sample(*ramp, 0));

    auto other = Constant(-0.5f, 50);
    mixer.SetClip(id, other);
    EXPECT_FALSE(mixer.IsPlaying(id)) << "a new clip stops the voice";
    mixer.Play(id);
    EXPECT_NEAR(Pull(mixer, 1)[0], -0.5f, CLIP_LSB);

    mixer.SetClip(id, other);  // the clip it already has: keeps playing
    EXPECT_TRUE(mixer.IsPlaying(id));
}

TEST(AudioMixer, StopSilencesAndRewinds) {
    Mixer mixer;
    VoiceId id = Start(mixer, Ramp(50), true);
    Pull(mixer, 20);
    mixer.Stop(id);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.Position(id), 0.0);
    for (float sample : Pull(mixer, 8)) EXPECT_EQ(sample, 0.0f);
}

TEST(AudioMixer, MutedVoiceStillAdvancesAndEnds) {
    Mixer mixer;
    VoiceId id = Start(mixer, Ramp(10));
    mixer.SetMute(id, true);
    Pull(mixer, 6);
    EXPECT_DOUBLE_EQ(mixer.Position(id), 6.0 / 44100.0);
    mixer.SetMute(id, false);
    std::vector<float> out = Pull(mixer, 4);
    EXPECT_NEAR(out[0], 0.07f, CLIP_LSB);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(AudioMixer, PlayWithoutClipOrWithEmptyClipDoesNothing) {
    Mixer mixer;
    VoiceId none = mixer.CreateVoice();
    mixer.Play(none);
    EXPECT_FALSE(mixer.IsPlaying(none));
    VoiceId empty = Start(mixer, Constant(1.0f, 0));
    EXPECT_FALSE(mixer.IsPlaying(empty));
    for (float sample : Pull(mixer, 4)) EXPECT_EQ(sample, 0.0f);
}

TEST(AudioMixer, StaleIdDoesNotReachTheSlotsNextVoice) {
    Mixer mixer;
    VoiceId old = Start(mixer, Constant(0.5f, 100));
    mixer.DestroyVoice(old);
    VoiceId fresh = Start(mixer, Constant(0.25f, 100));
    EXPECT_EQ(fresh.slot, old.slot);
    EXPECT_NE(fresh, old);
    mixer.Stop(old);
    mixer.SetVolume(old, 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(old));
    EXPECT_TRUE(mixer.IsPlaying(fresh));
    EXPECT_NEAR(Pull(mixer, 1)[0], 0.25f, CLIP_LSB);
    EXPECT_FALSE(mixer.IsPlaying(VoiceId{}));
}

TEST(AudioMixer, ClipAtAnotherRateIsResampled) {
    Mixer mixer(44100);
    auto clip = Ramp(10, 22050);
    VoiceId id = Start(mixer, clip);
    std::vector<float> out = Pull(mixer, 19);
    EXPECT_NEAR(out[0], 0.01f, CLIP_LSB);
    EXPECT_NEAR(out[1], 0.015f, CLIP_LSB);  // halfway between the first two clip frames
    EXPECT_NEAR(out[18], 0.10f, CLIP_LSB);
    EXPECT_TRUE(mixer.IsPlaying(id));
    Pull(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(id)) << "10 frames at half the rate last 20 output frames";
}

TEST(AudioMixer, ChannelsAreMappedToTheOutput) {
    Mixer stereo(44100, 2);
    Start(stereo, Constant(0.3f, 4));
    std::vector<float> out = Pull(stereo, 2);
    EXPECT_EQ(out.size(), 4u);
    for (float sample : out) EXPECT_NEAR(sample, 0.3f, CLIP_LSB);

    Mixer mono(44100, 1);
    Start(mono, std::make_shared<const AudioClip>(44100, 2, std::vector<float>{0.2f, 0.6f, 0.2f, 0.6f}));
    EXPECT_NEAR(Pull(mono, 1)[0], 0.4f, CLIP_LSB);

    Mixer same(44100, 2);
    Start(same, std::make_shared<const AudioClip>(44100, 2, std::vector<float>{0.2f, 0.6f}));
    std::vector<float> frame = Pull(same, 1);
    EXPECT_NEAR(frame[0], 0.2f, CLIP_LSB);
    EXPECT_NEAR(frame[1], 0.6f, CLIP_LSB);
}

// A device thread pulls while the main thread creates, plays and stops voices.
TEST(AudioMixer, DevicePullWhileVoicesChange) {
    Mixer mixer;
    auto clip = Constant(0.01f, 300);
    std::atomic<bool> running{true};
    std::thread device([&] {
        std::vector<float> buffer(256);
        while (running) mixer.Mix(buffer);
    });
    std::vector<VoiceId> ids;
    for (int i = 0; i < 300; ++i) {
        ids.push_back(Start(mixer, clip, i % 2 == 0));
        if (i % 3 == 0) mixer.Stop(ids[i / 2]);
        if (i % 5 == 0) mixer.DestroyVoice(ids[i / 3]);
    }
    for (VoiceId id : ids) mixer.Stop(id);
    running = false;
    device.join();
    for (VoiceId id : ids) EXPECT_FALSE(mixer.IsPlaying(id));
    for (float sample : Pull(mixer, 64)) EXPECT_EQ(sample, 0.0f);
}

}  // namespace

TEST(AudioMixer, TellsWhenAVoiceStartsAndWhetherAnyPlays) {
    Mixer mixer;
    int starts = 0;
    mixer.SetPlayListener([&] { ++starts; });
    EXPECT_FALSE(mixer.AnyPlaying());
    VoiceId id = Start(mixer, Constant(0.5f, 4));
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(mixer.AnyPlaying());
    std::vector<float> out(8);
    mixer.Mix(out);
    EXPECT_FALSE(mixer.AnyPlaying());
    mixer.Play(id);
    EXPECT_EQ(starts, 2);
}
