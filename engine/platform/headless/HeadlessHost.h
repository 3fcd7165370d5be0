#pragma once
#include "engine/host/FrameDriver.h"
#include "engine/host/Host.h"
#include "engine/platform/headless/HeadlessAudio.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/DrawTarget.h"

namespace engine {

// The host without SDL: fixed frames on a screen of fixed size that keeps the draw list shown,
// the mixer advanced with frame time.
class HeadlessHost final : public Host {
public:
    HeadlessHost(World& world, Mixer& mixer, int width, int height);

    Platform& GetPlatform() override { return platform; }
    const FrameDriver& Driver() const override { return driver; }
    FrameDriver& Driver() override { return driver; }
    void RunFrames(uint64_t frames) override { driver.RunFixedFrames(frames); }
    void RunInteractive() override { driver.RunFixedFrames(1); }

private:
    HeadlessPlatform platform;
    DrawTarget screen;
    HeadlessAudio audio;
    FrameDriver driver;
};

}  // namespace engine
