#pragma once
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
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

// A sound: interleaved 16-bit PCM with its sample rate and channel count, and, for a
// note, the sustain loop that a held voice repeats. A clip of a
// file knows its format and length from the file's header at once and is decoded once, when
// its samples are first asked for (DecodeInBackground asks on a worker thread; a thread that
// asks meanwhile waits for that decode). Clips are kept by the resource store and shared
// read-only with the voices that play them. Its name is the file name without folder and
// extension.
class AudioClip : public Resource {
public:
    static constexpr std::string_view ResourceKind = "AudioClip";
    // The longest clip decoded: a longer declared length comes from a damaged or hostile file.
    static constexpr double MAX_SECONDS = 60;
    // A file declares at most this many samples per byte it has (silence in FLAC compresses
    // to a few hundred): more would make a small file allocate far more than it can hold.
    static constexpr double MAX_SAMPLES_PER_BYTE = 1024;
    // The largest sound file read (the app's clips are about 130 KB).
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;

    // A clip of float samples in [-1, 1], kept as 16-bit PCM (out-of-range samples clamped).
    AudioClip(int sampleRate, int channels, const std::vector<float>& samples);
    ~AudioClip() override;

    // A sound file (WAV, FLAC, Ogg, AIFF through libsndfile), named after the file's stem,
    // decoded at first use, with the first forward loop of its instrument chunk (WAV "smpl",
    // AIFF "INST") as its sustain loop (a loop outside the clip is ignored with a warning).
    // A file whose header cannot be read, or whose declared length is
    // longer than MAX_SECONDS or than its size can hold, is skipped before anything is
    // allocated for it: a warning naming it is logged and the result is null.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    // The same for a file's bytes, decoded at once; `name` names the clip's warnings.
    static std::shared_ptr<AudioClip> Decode(std::string_view bytes, const std::string& name);
    // Decodes the clips one after the other on a worker thread; the future is ready when all are.
    static std::future<void> DecodeInBackground(std::vector<std::shared_ptr<const AudioClip>> clips);

    float Length() const;  // seconds
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    int FrameCount() const { return frameCount; }
    // The interleaved samples; decodes them first when that has not been done. A file of more
    // than 16 bits, or of floats, is rounded to 16 bits, clamped to the 16-bit range.
    std::span<const std::int16_t> Pcm() const;
    // One sample as the mixer hears it: a 16-bit file's sample exactly as libsndfile reads it
    // as float (s / 32768).
    static float ToFloat(std::int16_t sample) { return static_cast<float>(sample) * (1.0f / 32768.0f); }
    static std::int16_t ToPcm(float sample);
    // A copy of the samples as float, for tools and checks that measure a clip.
    std::vector<float> FloatSamples() const;
    // After decoding: what was wrong with a file whose samples ended before its declared length
    // (the rest is silent), once; empty otherwise. For the main thread's log, so that the line
    // comes at the same moment in every run.
    std::string TakeDecodeWarning() const;
    const std::optional<SustainLoop>& Sustain() const { return sustain; }
    // A loop that is empty or reaches outside the clip is refused (false) and the clip keeps
    // none.
    bool SetSustain(SustainLoop loop);

private:
    struct Encoded;
    AudioClip(int sampleRate, int channels, int frameCount, std::unique_ptr<Encoded> encoded);
    static std::shared_ptr<AudioClip> Open(std::string bytes, const std::string& name);
    void DecodeOnce() const;

    int sampleRate;
    int channels;
    int frameCount;
    std::optional<SustainLoop> sustain;
    // The file until it is decoded; the samples, and the warning, from then on.
    mutable std::once_flag decoding;
    mutable std::unique_ptr<Encoded> encoded;
    mutable std::unique_ptr<std::int16_t[]> samples;
    mutable std::string decodeWarning;
};

// Lets the store load audio clips ("Sounds/Recorder_C5", or every clip under "Sounds/").
void RegisterAudioClipLoader(ResourceStore& store);

}  // namespace engine
