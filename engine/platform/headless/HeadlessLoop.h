#pragma once
#include <cstdint>

namespace engine {

class World;

// The deterministic frame loop: fixed steps of 1/60 s, no window, no sound device.
class HeadlessLoop {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessLoop(World& world, double frameSeconds = kFrameSeconds);
    void RunFrames(uint64_t frames);
    // Runs whole frames until at least `seconds` of unscaled time have passed.
    void RunSeconds(double seconds);
    double FrameSeconds() const { return frameSeconds; }

private:
    World& world;
    double frameSeconds;
};

}  // namespace engine
