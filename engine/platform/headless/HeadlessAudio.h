#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Audio output without a device: each frame mixes exactly the frames that the frame's time
// covers, so a voice stops playing at the frame its clip ends. The most recent mixed audio is
// kept for tests and the state dump.
class HeadlessAudio : public AudioOutput {
public:
    static constexpr double DEFAULT_KEEP_SECONDS = 10.0;

    explicit HeadlessAudio(Mixer& mixer, double keepSeconds = DEFAULT_KEEP_SECONDS);

    void Advance(double seconds) override;

    // Interleaved samples of the last frames mixed, at most `keepSeconds` of them.
    std::span<const float> Captured() const;
    void ClearCaptured() { captured.clear(); }
    int64_t FramesMixed() const { return framesMixed; }

private:
    void Keep(std::span<const float> samples);

    size_t keepSamples;
    double frameCarry = 0.0;  // the part of a frame owed to, or taken from, the next Advance
    int64_t framesMixed = 0;
    std::vector<float> chunk;
    std::vector<float> captured;
};

}  // namespace engine
