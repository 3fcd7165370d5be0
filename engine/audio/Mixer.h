#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceId.h"
#include "engine/core/Object.h"
#include "engine/core/ScopedCurrent.h"

namespace engine {

// Sums the playing voices into interleaved float frames, pulled by an audio output. Each voice
// plays one clip at a time with a loop flag, a volume and a mute flag. A device thread may pull
// while the main thread changes voices: every operation takes the same short lock.
// The newest mixer is the current one (see ScopedCurrent), which audio sources play through.
// An Object, so that a source can tell whether the mixer that gave it a voice is still there.
class Mixer : public Object {
public:
    static constexpr int DEFAULT_SAMPLE_RATE = 44100;

    explicit Mixer(int sampleRate = DEFAULT_SAMPLE_RATE, int channels = 1);

    static Mixer* Current() { return ScopedCurrent<Mixer>::Get(); }

    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }

    VoiceId CreateVoice();
    // Stale or null ids are ignored by every operation below; queries answer as for a silent voice.
    void DestroyVoice(VoiceId id);

    // A new clip stops the voice; giving it the clip it already has changes nothing.
    void SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip);
    void SetLoop(VoiceId id, bool loop);
    void SetVolume(VoiceId id, float volume);  // clamped to 0..1
    void SetMute(VoiceId id, bool mute);       // a muted voice goes on advancing, silently

    // Starts the clip from its beginning, replacing whatever the voice was playing.
    void Play(VoiceId id);
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const;
    // Whether any voice is playing (an output may rest while none is).
    bool AnyPlaying() const;
    // Called on the main thread each time a voice starts, after the mixer's lock is released.
    void SetPlayListener(std::function<void()> listener) { playListener = std::move(listener); }
    double Position(VoiceId id) const;  // seconds into the clip; 0 when stopped

    // Plays every clip `ratio` times faster (higher), through the resampler: a tuning applied
    // to all sounds at playback, such as A = 415 Hz (415 / 440) for clips made at A = 440.
    // 1 plays clips as made; values are kept within 0.5..2.
    void SetPitchRatio(double ratio);
    double PitchRatio() const;

    // Overwrites `out` (whole frames of Channels() samples) with the sum of the playing voices,
    // clamped to [-1, 1], and advances them by that many frames.
    void Mix(std::span<float> out);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // in clip frames
        float volume = 1.0f;
        bool loop = false;
        bool mute = false;
        bool playing = false;
        bool alive = false;
        uint32_t generation = 0;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void MixVoice(Voice& voice, std::span<float> out) const;
    float ClipSample(const Voice& voice, int frameCount, int outChannel) const;

    int sampleRate;
    int channels;
    double pitchRatio = 1.0;
    std::vector<Voice> voices;
    mutable std::mutex mutex;
    std::function<void()> playListener;
    ScopedCurrent<Mixer> current{*this};  // last: current once built, until torn down
};

}  // namespace engine
