#pragma once
#include "engine/host/Host.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlFrameLoop.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace engine {

// The host through SDL: a window, or an offscreen screen with fixed frames and the dummy audio
// driver.
class SdlHost final : public Host {
public:
    // Throws std::runtime_error when SDL's video cannot start (as SdlPlatform does).
    SdlHost(World& world, Mixer& mixer, const HostSettings& settings);

    Platform& GetPlatform() override { return platform; }
    const FrameDriver& Driver() const override { return loop.Driver(); }
    FrameDriver& Driver() override { return loop.Driver(); }
    void RunFrames(uint64_t frames) override { loop.RunFrames(frames); }
    void RunInteractive() override { loop.Run(); }

private:
    SdlPlatform platform;
    SdlAudioDevice audio;
    SdlFrameLoop loop;
};

}  // namespace engine
