#pragma once
#include <atomic>
#include <cstdint>
#include <span>

#include "engine/audio/AudioOutput.h"
#include "engine/platform/headless/HeadlessAudio.h"

namespace engine {

// Plays the mixer through the default SDL audio device, which pulls small buffers from it on
// SDL's audio thread. When no device can be opened it logs one warning and mixes silently on
// the frame clock instead, so voices still start, advance and end as with a device.
//
// SDL keeps a paused device's thread running, writing silence, which wakes a still app about 90
// times a second: after CLOSE_AFTER_SILENCE_SECONDS without sound the device is closed, and a
// voice that starts opens it again (on the dummy driver in about a millisecond; see
// bench/against_floor.py). Shorter pauses only pause it, and a capture to a file (SDL's disk
// driver) is never closed.
class SdlAudioDevice : public AudioOutput {
public:
    static constexpr int DEFAULT_BUFFER_FRAMES = 512;
    static constexpr double CLOSE_AFTER_SILENCE_SECONDS = 2.0;

    explicit SdlAudioDevice(Mixer& mixer, int bufferFrames = DEFAULT_BUFFER_FRAMES);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Whether a device is open now (it is closed after a silence and while none can be had).
    bool IsOpen() const { return device != 0; }
    int BufferFrames() const { return bufferFrames; }

    // With a device the device's own clock drives the mixer; without one this mixes the frame's time.
    void Advance(double seconds) override;

private:
    static void Pull(void* userdata, uint8_t* stream, int length);
    // Opens the device, paused; false (after one warning) when there is none, and from then
    // on the frame clock mixes.
    bool Open();
    void Close();
    void SetPaused(bool value);
    void OnPlay();
    // For the timing marks: notes (on the audio thread) when a buffer with sound follows a
    // silent one, and marks it on the main thread.
    void NoteSoundStart(std::span<const float> buffer);
    void MarkSoundStart();

    HeadlessAudio silent;
    int bufferFrames;
    uint32_t device = 0;
    bool subsystemStarted = false;
    bool available = false;  // a device could be opened
    bool paused = false;
    bool closesWhenSilent = true;
    double silentSeconds = 0;
    bool lastBufferSounded = false;          // audio thread only
    std::atomic<int64_t> soundStartedAt{0};  // steady-clock ticks; 0 when marked
};

}  // namespace engine
