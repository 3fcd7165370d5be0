#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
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
    // The longest clip decoded: a longer declared length comes from a damaged or hostile file.
    static constexpr double MAX_SECONDS = 60;
    // A file declares at most this many samples per byte it has (silence in FLAC compresses
    // to a few hundred): more would make a small file allocate far more than it can hold.
    static constexpr double MAX_SAMPLES_PER_BYTE = 1024;
    // The largest sound file read (the app's
    // clips are about 130 KB).
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;

    AudioClip(int sampleRate, int channels, std::vector<float> samples);

    // Decodes a sound file (WAV, FLAC, Ogg, AIFF through libsndfile), named after the file's
    // stem. A file that cannot be decoded, or whose declared length is longer than MAX_SECONDS
    // or than its size can hold, is skipped before anything is allocated for it: a warning
    // naming it is logged and the result is null.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    // The same for a file's bytes; `name` names the clip and its warnings.
    static std::shared_ptr<AudioClip> Decode(std::string_view bytes, const std::string& name);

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
