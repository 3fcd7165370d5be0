#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceId.h"
#include "engine/core/Object.h"
#include "engine/core/ScopedCurrent.h"

namespace engine {

// Sums the playing voices into interleaved float frames, pulled by an audio output. Each voice
// plays one clip at a time with a loop flag, a volume and a mute flag; a held voice repeats its
// clip's sustain loop until it is released, and then plays the rest of the clip, the note's
// release. A device thread may pull while the main thread changes voices: every operation takes
// the same short lock.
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
    // Held, a voice that reaches the end of its clip's sustain loop goes back to the loop's
    // start (a clip without one plays on as usual); released, it plays on from where it is
    // through the rest of the clip. Holding again after the loop's end does not go back.
    void SetHeld(VoiceId id, bool held);
    bool IsHeld(VoiceId id) const;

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
    // The largest magnitude in the block that Mix wrote last: whether something is heard now.
    float LastPeak() const { return lastPeak.load(std::memory_order_relaxed); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // in clip frames
        float volume = 1.0f;
        bool loop = false;
        bool mute = false;
        bool held = false;
        bool playing = false;
        bool alive = false;
        uint32_t generation = 0;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void MixVoice(Voice& voice, std::span<float> out) const;
    // The clip frame that follows `frame` in the voice's playback (the loop's start at the end of
    // a held sustain loop); none past the end of a clip that does not loop.
    static std::optional<int> NextFrame(const Voice& voice, int frame, int frameCount);
    float ClipSample(const Voice& voice, int frameCount, int outChannel) const;

    int sampleRate;
    int channels;
    double pitchRatio = 1.0;
    std::vector<Voice> voices;
    mutable std::mutex mutex;
    std::function<void()> playListener;
    std::atomic<float> lastPeak{0.0f};
    ScopedCurrent<Mixer> current{*this};  // last: current once built, until torn down
};

}  // namespace engine
