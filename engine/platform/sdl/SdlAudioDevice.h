#pragma once
#include <cstdint>

#include "engine/audio/AudioOutput.h"
#include "engine/platform/headless/HeadlessAudio.h"

namespace engine {

// Plays the mixer through the default SDL audio device, which pulls small buffers from it on
// SDL's audio thread. When no device can be opened it logs one warning and mixes silently on
// the frame clock instead, so voices still start, advance and end as with a device.
class SdlAudioDevice : public AudioOutput {
public:
    static constexpr int DEFAULT_BUFFER_FRAMES = 512;

    explicit SdlAudioDevice(Mixer& mixer, int bufferFrames = DEFAULT_BUFFER_FRAMES);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsOpen() const { return device != 0; }
    int BufferFrames() const { return bufferFrames; }

    // With a device the device's own clock drives the mixer; without one this mixes the frame's time.
    void Advance(double seconds) override;

private:
    static void Pull(void* userdata, uint8_t* stream, int length);
    void SetPaused(bool value);

    HeadlessAudio silent;
    int bufferFrames;
    uint32_t device = 0;
    bool subsystemStarted = false;
    bool paused = false;
};

}  // namespace engine
