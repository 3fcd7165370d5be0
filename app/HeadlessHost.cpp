#include "app/AppHosts.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/HeadlessAudio.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

class HeadlessHost final : public AppHost {
public:
    HeadlessHost(AppRuntime& r, int width, int height) : AppHost(r), platform(width, height), audio(r.Mixer()) {
        // A scripted session reaches every scene at the same frame on any machine.
        runtime.World().SetSceneLoadsDeterministic(true);
        runtime.Start(platform);
    }

    int RunInteractive() override {
        RunFrames(1);
        return 0;
    }
    void RunFrames(int frames) override {
        for (int i = 0; i < frames && !platform.QuitRequested(); ++i) {
            engine::Input::BeginFrame();
            runtime.World().Tick(FrameSeconds());
            audio.Advance(FrameSeconds());
        }
    }
    double FrameSeconds() const override { return engine::HeadlessLoop::kFrameSeconds; }
    bool Screenshot(const std::string& path) override { return platform.CaptureScreenshot(path); }
    engine::Json Dump() override { return runtime.Dump(platform); }

private:
    engine::HeadlessPlatform platform;
    engine::HeadlessAudio audio;
};

}  // namespace

std::unique_ptr<AppHost> MakeHeadlessHost(AppRuntime& runtime, int width, int height) {
    return std::make_unique<HeadlessHost>(runtime, width, height);
}
