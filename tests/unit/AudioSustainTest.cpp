// The sustain loop of a note clip: a held voice repeats it for as long as it is held and,
// released, plays on through the rest of the clip (the note's release), whenever the release
// comes: before the loop, during a repetition, or after a clip without a loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <sndfile.h>
#include <unistd.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

using engine::AudioClip;
using engine::Mixer;
using engine::SustainLoop;
using engine::VoiceId;

namespace {

// 100 frames whose sample i is i + 1 (in hundredths), with the loop [40, 60): every frame of
// the output tells which clip frame it came from.
constexpr int FRAMES = 100;
constexpr SustainLoop LOOP{40, 60};

std::shared_ptr<AudioClip> Note(int rate = 44100, bool withLoop = true) {
    std::vector<float> samples(FRAMES);
    for (int i = 0; i < FRAMES; ++i) samples[i] = static_cast<float>(i + 1) / 100.0f;
    auto clip = std::make_shared<AudioClip>(rate, 1, std::move(samples));
    if (withLoop) {
        EXPECT_TRUE(clip->SetSustain(LOOP));
    }
    return clip;
}

// The clip frame of each output sample, or -1 for silence.
std::vector<int> PullFrames(Mixer& mixer, int count) {
    std::vector<float> out(static_cast<size_t>(count));
    mixer.Mix(out);
    std::vector<int> frames;
    for (float s : out) frames.push_back(s == 0.0f ? -1 : static_cast<int>(std::lround(s * 100.0f)) - 1);
    return frames;
}

std::vector<int> Frames(int from, int to) {  // clip frames from..to-1
    std::vector<int> frames;
    for (int i = from; i < to; ++i) frames.push_back(i);
    return frames;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

VoiceId PlayHeld(Mixer& mixer, std::shared_ptr<const AudioClip> clip) {
    VoiceId id = mixer.CreateVoice();
    mixer.SetClip(id, std::move(clip));
    mixer.SetHeld(id, true);
    mixer.Play(id);
    return id;
}

TEST(AudioSustain, AHeldVoiceRepeatsTheLoopForAsLongAsItIsHeld) {
    Mixer mixer;
    VoiceId id = PlayHeld(mixer, Note());
    // Far longer than the clip: the attack once, then the loop over and over.
    std::vector<int> heard = PullFrames(mixer, 40 + 20 * 50);
    std::vector<int> expected = Frames(0, 40);
    for (int i = 0; i < 50; ++i) expected = Join({expected, Frames(40, 60)});
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(mixer.IsPlaying(id));
    EXPECT_TRUE(mixer.IsHeld(id));
}

TEST(AudioSustain, ReleasedBeforeTheLoopTheClipPlaysOnceThrough) {
    Mixer mixer;
    VoiceId id = PlayHeld(mixer, Note());
    std::vector<int> first = PullFrames(mixer, 10);
    mixer.SetHeld(id, false);  // a key pressed and let go at once: still the whole, short note
    std::vector<int> rest = PullFrames(mixer, 100);
    EXPECT_EQ(Join({first, rest}), Join({Frames(0, FRAMES), std::vector<int>(10, -1)}));
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(AudioSustain, ReleasedDuringARepetitionTheReleaseFollowsFromThere) {
    Mixer mixer;
    VoiceId id = PlayHeld(mixer, Note());
    std::vector<int> held = PullFrames(mixer, 40 + 20 * 3 + 5);  // into the fourth time round
    mixer.SetHeld(id, false);
    std::vector<int> released = PullFrames(mixer, 60);
    EXPECT_EQ(held.back(), 44);
    EXPECT_EQ(released, Join({Frames(45, FRAMES), std::vector<int>(5, -1)}));
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(AudioSustain, HoldingAgainPastTheLoopDoesNotGoBack) {
    Mixer mixer;
    VoiceId id = PlayHeld(mixer, Note());
    mixer.SetHeld(id, false);
    PullFrames(mixer, 70);
    mixer.SetHeld(id, true);
    EXPECT_EQ(PullFrames(mixer, 30), Frames(70, FRAMES));
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(AudioSustain, AClipWithoutALoopPlaysOnceThroughEvenHeld) {
    Mixer mixer;
    VoiceId id = PlayHeld(mixer, Note(44100, false));
    EXPECT_EQ(PullFrames(mixer, FRAMES + 4), Join({Frames(0, FRAMES), std::vector<int>(4, -1)}));
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(AudioSustain, AtAnotherRateTheLoopJoinIsInterpolatedAcrossTheJump) {
    Mixer mixer(44100);
    PlayHeld(mixer, Note(22050));  // two output frames per clip frame
    std::vector<float> out(2 * 60 + 2);
    mixer.Mix(out);
    // Output 119 lies halfway between clip frame 59 and the frame that follows it held: 40
    // (within a 16-bit step, the clip's resolution).
    constexpr float CLIP_LSB = 1.0f / 32768.0f;
    EXPECT_NEAR(out[118], 0.60f, CLIP_LSB);
    EXPECT_NEAR(out[119], (0.60f + 0.41f) / 2, CLIP_LSB);
    EXPECT_NEAR(out[120], 0.41f, CLIP_LSB);
}

TEST(AudioSustain, LoopsOutsideTheClipAreRefused) {
    auto clip = Note(44100, false);
    for (SustainLoop bad : {SustainLoop{-1, 10}, SustainLoop{10, 10}, SustainLoop{50, 40}, SustainLoop{90, 101}})
        EXPECT_FALSE(clip->SetSustain(bad)) << bad.start << ".." << bad.end;
    EXPECT_FALSE(clip->Sustain());
    EXPECT_TRUE(clip->SetSustain({0, FRAMES}));
}

// A source held, then released: its clip's loop is held through the source, and Stop ends a
// held source at once.
TEST(AudioSustain, ASourcePlaysHeldAndReleases) {
    Mixer mixer;
    engine::World world;
    auto* source = world.CreateObject("Key")->AddComponent<engine::AudioSource>();
    source->SetClip(Note());
    source->PlayHeld();
    EXPECT_TRUE(source->IsHeld());
    PullFrames(mixer, 300);
    EXPECT_TRUE(source->IsPlaying());
    source->Release();
    EXPECT_FALSE(source->IsHeld());
    PullFrames(mixer, FRAMES);
    EXPECT_FALSE(source->IsPlaying());

    source->PlayHeld();
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsHeld());
    source->Play();  // played plainly, the loop is not held
    EXPECT_EQ(PullFrames(mixer, FRAMES + 1).back(), -1);
}

// The loop travels in the WAV file's instrument chunk ("smpl"), as the sound tool writes it.
TEST(AudioSustain, AWavFilesForwardLoopIsTheClipsSustainLoop) {
    const auto file = std::filesystem::temp_directory_path() / ("sorvane-loop-" + std::to_string(::getpid()) + ".wav");
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sound = sf_open(file.string().c_str(), SFM_WRITE, &info);
    ASSERT_NE(sound, nullptr);
    SF_INSTRUMENT instrument{};
    instrument.loop_count = 1;
    instrument.loops[0] = {SF_LOOP_FORWARD, 1000, 3000, 0};
    ASSERT_EQ(sf_command(sound, SFC_SET_INSTRUMENT, &instrument, sizeof instrument), SF_TRUE);
    std::vector<float> samples(4000, 0.25f);
    sf_writef_float(sound, samples.data(), 4000);
    sf_close(sound);

    auto clip = AudioClip::Load(file);
    std::filesystem::remove(file);
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->Sustain());
    EXPECT_EQ(*clip->Sustain(), (SustainLoop{1000, 3000}));
}

}  // namespace
