#include <memory>

#include "app/AppHosts.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlFrameLoop.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/ui/DrawListBuilder.h"

namespace {

class SdlHost final : public AppHost {
public:
    SdlHost(AppRuntime& r, bool offscreen, int width, int height)
        : AppHost(r),
          platform(Settings(offscreen, width, height)),
          audio(r.Mixer()),
          loop(r.World(), platform, Hooks()) {
        // Offscreen sessions run fixed frames; their scenes arrive at the same frame every time.
        if (offscreen) runtime.World().SetSceneLoadsDeterministic(true);
        runtime.Start(platform);
    }

    int RunInteractive() override {
        loop.Run();
        return 0;
    }
    void RunFrames(int frames) override {
        if (frames > 0) loop.RunFrames(static_cast<uint64_t>(frames));
    }
    double FrameSeconds() const override { return engine::SdlFrameLoop::FIXED_FRAME_SECONDS; }
    bool Screenshot(const std::string& path) override { return platform.CaptureScreenshot(path); }
    engine::Json Dump() override { return runtime.Dump(platform); }

private:
    static engine::SdlPlatform::Settings Settings(bool offscreen, int width, int height) {
        engine::SdlPlatform::Settings s;
        s.offscreen = offscreen;
        if (width > 0) {
            s.width = width;
            s.height = height;
        } else if (offscreen) {
            s.width = 1080;
            s.height = 1920;
        }
        return s;
    }
    engine::SdlFrameLoop::Hooks Hooks() {
        engine::SdlFrameLoop::Hooks h;
        h.buildDrawList = [this] { return engine::DrawListBuilder::Build(runtime.World()); };
        h.isBusy = [this] { return runtime.AnySoundPlaying(); };
        h.afterTick = [this](double seconds) { audio.Advance(seconds); };
        return h;
    }

    engine::SdlPlatform platform;
    engine::SdlAudioDevice audio;
    engine::SdlFrameLoop loop;
};

}  // namespace

std::unique_ptr<AppHost> MakeSdlHost(AppRuntime& runtime, bool offscreen, int width, int height) {
    return std::make_unique<SdlHost>(runtime, offscreen, width, height);
}
