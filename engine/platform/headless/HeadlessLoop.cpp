#include "engine/platform/headless/HeadlessLoop.h"

#include <cmath>

#include "engine/scene/World.h"

namespace engine {

HeadlessLoop::HeadlessLoop(World& w, double seconds) : world(w), frameSeconds(seconds) {}

void HeadlessLoop::RunFrames(uint64_t frames) {
    for (uint64_t i = 0; i < frames; ++i) world.Tick(frameSeconds);
}

void HeadlessLoop::RunSeconds(double seconds) {
    // A small tolerance keeps 0.5 s at exactly 30 frames despite rounding.
    auto frames = static_cast<uint64_t>(std::ceil(seconds / frameSeconds - 1e-9));
    RunFrames(frames);
}

}  // namespace engine
