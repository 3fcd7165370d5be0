#pragma once
#include <cstdint>

#include "engine/audio/AudioCapture.h"

namespace engine {

// The system's default microphone through SDL's audio capture: opened only while listening,
// queued by SDL (no callback of ours runs on its thread) and taken on the main thread.
class SdlAudioCapture : public AudioCapture {
public:
    static constexpr int SAMPLE_RATE = 44100;

    SdlAudioCapture();
    ~SdlAudioCapture() override;

    int SampleRate() const override { return sampleRate; }
    // Opens the default capture device; a warning and false when there is none or it is refused.
    bool Start() override;
    void Stop() override;
    bool Capturing() const override { return device != 0; }
    void Take(double seconds, std::vector<float>& out) override;

private:
    bool subsystemStarted = false;
    uint32_t device = 0;
    int sampleRate = SAMPLE_RATE;
    ScopedCurrent<AudioCapture> current{*this};  // last: current once built, until torn down
};

}  // namespace engine
