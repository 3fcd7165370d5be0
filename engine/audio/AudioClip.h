#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A decoded sound: interleaved float PCM in [-1, 1] with its sample rate and channel count.
// Clips are decoded once and shared read-only between the resource store and the voices
// that play them.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    // Decodes a sound file (WAV, FLAC, Ogg, AIFF through libsndfile). The clip is named after
    // the file's stem. A file that cannot be decoded is skipped: a warning naming it is logged
    // and the result is null.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file);

    // Decodes every sound file directly inside `folder`, in file-name order, skipping those that
    // fail to decode. A missing folder gives an empty list and a warning.
    static std::vector<std::shared_ptr<const AudioClip>> LoadFolder(const std::filesystem::path& folder);

    const std::string& Name() const { return name; }
    float Length() const;  // seconds
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    int FrameCount() const { return frameCount; }
    const std::vector<float>& Samples() const { return samples; }

private:
    std::string name;
    int sampleRate;
    int channels;
    int frameCount;
    std::vector<float> samples;
};

}  // namespace engine
