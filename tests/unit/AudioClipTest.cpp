#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ResourceStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::LogCapture;
using engine::LogLevel;

namespace {

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("sorvane_audio_clip_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path WriteWav(const std::string& fileName, int rate, int channels, const std::vector<float>& samples,
                      int encoding = SF_FORMAT_PCM_16) {
        fs::path path = folder / fileName;
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = SF_FORMAT_WAV | encoding;
        SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
        EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
        sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
        sf_close(file);
        return path;
    }

    fs::path WriteBytes(const std::string& fileName, const std::string& bytes) {
        fs::path path = folder / fileName;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path folder;
};

TEST_F(AudioClipTest, DecodesNameFormatLengthAndSamples) {
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 0.25f, 1.0f, -1.0f};
    auto clip = AudioClip::Load(WriteWav("Recorder_C5.wav", 22050, 2, samples));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Recorder_C5");
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->FrameCount(), 3);
    EXPECT_FLOAT_EQ(clip->Length(), 3.0f / 22050.0f);
    ASSERT_EQ(clip->Pcm().size(), samples.size());
    const std::vector<float> decoded = clip->FloatSamples();
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(decoded[i], samples[i], 1.0 / 32767) << i;
}

// Clips keep 16-bit samples: a file of more bits or of floats is rounded to the nearest step
// (1.75 steps is 2, not 1 as truncation would give), and full scale or beyond is clamped, not
// wrapped round to the other sign.
TEST_F(AudioClipTest, WiderSamplesAreRoundedAndClampedTo16Bits) {
    const std::vector<float> inRange = {0.0f, 1.0f, -1.0f, 0.5f, -0.25f, 1.75f / 32768.0f};
    const std::vector<std::int16_t> inRangePcm = {0, 32767, -32768, 16384, -8192, 2};
    const std::vector<float> beyond = {1.5f, -4.0f, 1.75f / 32768.0f};
    const std::vector<std::int16_t> beyondPcm = {32767, -32768, 2};
    const struct {
        int encoding;
        const std::vector<float>& samples;
        const std::vector<std::int16_t>& expected;
    } cases[] = {
        {SF_FORMAT_PCM_24, inRange, inRangePcm},
        {SF_FORMAT_FLOAT, inRange, inRangePcm},
        {SF_FORMAT_FLOAT, beyond, beyondPcm},
    };
    for (const auto& c : cases) {
        auto clip =
            AudioClip::Load(WriteWav("clip" + std::to_string(&c - cases) + ".wav", 44100, 1, c.samples, c.encoding));
        ASSERT_NE(clip, nullptr) << c.encoding;
        EXPECT_EQ(std::vector<std::int16_t>(clip->Pcm().begin(), clip->Pcm().end()), c.expected) << c.encoding;
    }
    const AudioClip made(44100, 1, beyond);
    EXPECT_EQ(std::vector<std::int16_t>(made.Pcm().begin(), made.Pcm().end()), beyondPcm);
}

TEST_F(AudioClipTest, UndecodableFileIsSkippedWithAWarningNamingIt) {
    const struct {
        const char* fileName;
        std::optional<std::string> bytes;  // none: the file does not exist
    } cases[] = {
        {"missing.wav", std::nullopt},
        {"empty.wav", ""},
        {"text.wav", "this is not a sound"},
        // A RIFF header that promises a WAV but carries no format chunk.
        {"riff_only.wav", std::string("RIFF\x24\x00\x00\x00WAVEdata\x00\x10\x00\x00", 20)},
    };
    for (const auto& c : cases) {
        fs::path path = folder / c.fileName;
        if (c.bytes) WriteBytes(c.fileName, *c.bytes);
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(path), nullptr) << c.fileName;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.fileName;
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, path.string())) << c.fileName;
    }
}

// A 1100-byte FLAC of 2205 frames, and copies whose header claims 2^30 frames (six hours) and
// 50 seconds: they are skipped before anything is allocated for them.
TEST_F(AudioClipTest, ADeclaredLengthBeyondTheLimitOrTheFileSizeIsSkipped) {
    const fs::path audio = fs::path(SORVANE_FIXTURES) / "audio";
    auto honest = AudioClip::Load(audio / "short.flac");
    ASSERT_NE(honest, nullptr);
    EXPECT_EQ(honest->FrameCount(), 2205);
    const struct {
        const char* fileName;
        const char* reason;
    } cases[] = {
        {"claims_2p30_frames.flac", "longer than the 60 s a clip may last"},
        {"claims_50s.flac", "more than its 1100 bytes can hold"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(audio / c.fileName), nullptr) << c.fileName;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.fileName;
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, c.fileName)) << c.fileName;
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, c.reason)) << c.fileName;
    }
}

// Loading reads the header; the samples are decoded at first use or on a worker. A file that
// ends before its declared length (a FLAC claiming 10000 frames that has 2205) plays what it
// has and silence after, and says so once, when its samples are first taken for playing.
TEST_F(AudioClipTest, SamplesAreDecodedLaterAndADamagedTailIsSilent) {
    const fs::path audio = fs::path(SORVANE_FIXTURES) / "audio";
    LogCapture log;
    auto whole = AudioClip::Load(audio / "short.flac");
    auto damaged = AudioClip::Load(audio / "claims_10000_frames.flac");
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->FrameCount(), 10000);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "nothing decoded yet";

    AudioClip::DecodeInBackground({whole, damaged}).wait();
    EXPECT_EQ(whole->TakeDecodeWarning(), "");
    ASSERT_EQ(damaged->Pcm().size(), 10000u);
    ASSERT_EQ(whole->Pcm().size(), 2205u);
    EXPECT_TRUE(std::equal(whole->Pcm().begin(), whole->Pcm().end(), damaged->Pcm().begin()));
    EXPECT_TRUE(std::all_of(damaged->Pcm().begin() + 2205, damaged->Pcm().end(), [](auto s) { return s == 0; }));
    std::string warning = damaged->TakeDecodeWarning();
    EXPECT_NE(warning.find("claims_10000_frames.flac\" ends after 2205 of its 10000 frames"), std::string::npos)
        << warning;
    EXPECT_EQ(damaged->TakeDecodeWarning(), "") << "told once";
}

TEST_F(AudioClipTest, StoreLoadsEveryClipOfAFolderAndSkipsBrokenOnes) {
    fs::create_directories(folder / "Sounds");
    WriteWav("Sounds/b.wav", 44100, 1, {0.1f});
    WriteWav("Sounds/a.wav", 44100, 1, {0.2f, 0.2f});
    WriteBytes("Sounds/broken.wav", "not a sound");
    WriteBytes("Sounds/README.txt", "the sounds are generated");
    engine::ResourceStore store(folder);
    engine::RegisterAudioClipLoader(store);

    LogCapture log;
    auto clips = store.LoadAll(AudioClip::ResourceKind, "Sounds/");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->Name(), "a");
    EXPECT_EQ(clips[0]->Path(), "Sounds/a");
    EXPECT_EQ(clips[1]->Name(), "b");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "broken.wav"));
    EXPECT_EQ(store.Load<AudioClip>("Sounds/b"), clips[1]) << "one shared copy per clip";
    EXPECT_EQ(store.Load<AudioClip>("Sounds/b")->FrameCount(), 1);
}

}  // namespace
