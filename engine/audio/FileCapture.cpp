#include "engine/audio/FileCapture.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace engine {

FileCapture::FileCapture(const std::filesystem::path& file) : clip(AudioClip::Load(file)) {}

FileCapture::~FileCapture() = default;

int FileCapture::SampleRate() const { return clip ? clip->SampleRate() : Mixer::DEFAULT_SAMPLE_RATE; }

bool FileCapture::Start() {
    if (!clip) return false;
    capturing = true;
    return true;
}

void FileCapture::Take(double seconds, std::vector<float>& out) {
    if (!capturing || !clip) return;
    const double end = std::min<double>(position + seconds * clip->SampleRate(), clip->FrameCount());
    const int channels = clip->Channels();
    const std::span<const std::int16_t> samples = clip->Pcm();
    for (int frame = static_cast<int>(position); frame < static_cast<int>(end); ++frame) {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += AudioClip::ToFloat(samples[static_cast<size_t>(frame * channels + c)]);
        out.push_back(sum / static_cast<float>(channels));
    }
    position = end;
}

}  // namespace engine
