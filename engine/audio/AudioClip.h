#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Resource.h"

namespace engine {

class ResourceStore;

// The part of a clip that repeats while its note is held, frames [start, end): the rest of
// the clip after it is the note's release.
struct SustainLoop {
    int start = 0;
    int end = 0;
    int Frames() const { return end - start; }
    friend bool operator==(const SustainLoop&, const SustainLoop&) = default;
};

// A decoded sound: interleaved float PCM in [-1, 1] with its sample rate and channel count,
// and, for a note, the sustain loop that a held voice repeats. Clips are decoded once, kept by
// the resource store and shared read-only with the voices that play them. Its name is the file
// name without folder and extension.
class AudioClip : public Resource {
public:
    static constexpr std::string_view ResourceKind = "AudioClip";

    AudioClip(int sampleRate, int channels, std::vector<float> samples);

    // Decodes a sound file (WAV, FLAC, Ogg, AIFF through libsndfile), named after the file's
    // stem, with the first forward loop of its instrument chunk (WAV "smpl", AIFF "INST") as its
    // sustain loop. A file that cannot be decoded is skipped: a warning naming it is logged and
    // the result is null; a loop outside the clip is ignored with a warning.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);

    float Length() const;  // seconds
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    int FrameCount() const { return frameCount; }
    const std::vector<float>& Samples() const { return samples; }
    const std::optional<SustainLoop>& Sustain() const { return sustain; }
    // A loop that is empty or reaches outside the clip is refused (false) and the clip keeps
    // none.
    bool SetSustain(SustainLoop loop);

private:
    int sampleRate;
    int channels;
    int frameCount;
    std::vector<float> samples;
    std::optional<SustainLoop> sustain;
};

// Lets the store load audio clips ("Sounds/Recorder_C5", or every clip under "Sounds/").
void RegisterAudioClipLoader(ResourceStore& store);

}  // namespace engine
