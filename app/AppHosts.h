#pragma once
#include <memory>

#include "app/AppRuntime.h"
#include "engine/platform/script/ScriptHost.h"
#include "engine/ui/ScreenPoint.h"

// Runs the app on one backend: interactively (a window) or through a scripted session.
class AppHost : public engine::ScriptHost {
public:
    ~AppHost() override = default;
    // The window app until the user or the app quits; headless runs one frame.
    virtual int RunInteractive() = 0;

    std::optional<engine::Vec2> ScreenPointOf(engine::GameObject& object) override {
        return engine::ScreenPointOf(object);
    }
    void PointerDown(engine::Vec2 screen) override;
    void PointerUp(engine::Vec2 screen) override;
    void Key(std::string_view name, bool down) override;
    void SetTouches(const std::vector<engine::Vec2>& points) override;

protected:
    explicit AppHost(AppRuntime& r) : runtime(r) {}
    AppRuntime& runtime;

private:
    std::vector<engine::Vec2> touches;  // fingers held by the script, by finger id
};

// Fixed 1/60 s frames without SDL; the mixer advances with frame time.
std::unique_ptr<AppHost> MakeHeadlessHost(AppRuntime& runtime, int width, int height);
// An SDL window, or offscreen rendering with fixed frames and the dummy audio driver.
std::unique_ptr<AppHost> MakeSdlHost(AppRuntime& runtime, bool offscreen, int width, int height);
