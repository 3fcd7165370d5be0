#pragma once
#include <filesystem>
#include <memory>

#include "engine/audio/AudioCapture.h"

namespace engine {

class AudioClip;

// A sound file heard as if a microphone picked it up: from Start() on it gives its samples
// (mixed down to mono) as fast as frame time passes, once, and then silence. For tests and for
// users without a microphone.
class FileCapture : public AudioCapture {
public:
    // A file that cannot be decoded logs a warning (AudioClip::Load) and gives no sound.
    explicit FileCapture(const std::filesystem::path& file);
    ~FileCapture() override;

    int SampleRate() const override;
    bool Start() override;
    void Stop() override { capturing = false; }
    bool Capturing() const override { return capturing; }
    bool HeardAtStart() const override { return true; }
    void Take(double seconds, std::vector<float>& out) override;

private:
    std::shared_ptr<AudioClip> clip;
    bool capturing = false;
    double position = 0;                         // in frames of the clip, fractional for exact frame time
    ScopedCurrent<AudioCapture> current{*this};  // last: current once built, until torn down
};

}  // namespace engine
