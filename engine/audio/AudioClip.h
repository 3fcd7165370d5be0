#pragma once
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Resource.h"

namespace engine {

class ResourceStore;

// A decoded sound: interleaved float PCM in [-1, 1] with its sample rate and channel count.
// Clips are decoded once, kept by the resource store and shared read-only with the voices
// that play them. Its name is the file name without folder and extension.
class AudioClip : public Resource {
public:
    static constexpr std::string_view ResourceKind = "AudioClip";

    AudioClip(int sampleRate, int channels, std::vector<float> samples);

    // Decodes a sound file (WAV, FLAC, Ogg, AIFF through libsndfile), named after the file's
    // stem. A file that cannot be decoded is skipped: a warning naming it is logged and the
    // result is null.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);

    float Length() const;  // seconds
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    int FrameCount() const { return frameCount; }
    const std::vector<float>& Samples() const { return samples; }

private:
    int sampleRate;
    int channels;
    int frameCount;
    std::vector<float> samples;
};

// Lets the store load audio clips ("Sounds/Recorder_C5", or every clip under "Sounds/").
void RegisterAudioClipLoader(ResourceStore& store);

}  // namespace engine
