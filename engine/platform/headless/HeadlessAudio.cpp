#include "engine/platform/headless/HeadlessAudio.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int64_t CHUNK_FRAMES = 1024;
}

HeadlessAudio::HeadlessAudio(Mixer& mixer, double keepSeconds)
    : AudioOutput(mixer),
      keepSamples(static_cast<size_t>(std::max(0.0, keepSeconds) * mixer.SampleRate()) *
                  static_cast<size_t>(mixer.Channels())),
      chunk(static_cast<size_t>(CHUNK_FRAMES * mixer.Channels())) {}

// Rounds the elapsed time to whole frames and carries the remainder, so the frames mixed never
// drift more than half a frame from the time elapsed.
void HeadlessAudio::Advance(double seconds) {
    const double wanted = std::max(0.0, seconds) * mixer.SampleRate() + frameCarry;
    int64_t frames = std::max<int64_t>(0, std::llround(wanted));
    frameCarry = wanted - static_cast<double>(frames);
    framesMixed += frames;
    while (frames > 0) {
        const int64_t now = std::min(frames, CHUNK_FRAMES);
        std::span<float> out(chunk.data(), static_cast<size_t>(now * mixer.Channels()));
        mixer.Mix(out);
        Keep(out);
        frames -= now;
    }
}

std::span<const float> HeadlessAudio::Captured() const {
    const size_t count = std::min(captured.size(), keepSamples);
    return std::span<const float>(captured).last(count);
}

// Appends and trims in batches: the buffer may hold up to twice the kept length between trims.
void HeadlessAudio::Keep(std::span<const float> samples) {
    if (keepSamples == 0) return;
    captured.insert(captured.end(), samples.begin(), samples.end());
    if (captured.size() > 2 * keepSamples) {
        captured.erase(captured.begin(), captured.end() - static_cast<std::ptrdiff_t>(keepSamples));
    }
}

}  // namespace engine
