#include "engine/platform/sdl/SdlHost.h"

#include "engine/platform/headless/HeadlessHost.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

SdlPlatform::Settings PlatformSettings(const HostSettings& host) {
    SdlPlatform::Settings s;
    s.width = host.Width();
    s.height = host.Height();
    s.title = host.title;
    s.iconFile = host.iconFile;
    s.offscreen = host.mode == HostSettings::Mode::Offscreen;
    s.sizeGiven = host.width > 0 && host.height > 0;
    s.placementFile = host.windowPlacementFile;
    return s;
}

}  // namespace

SdlHost::SdlHost(World& world, Mixer& mixer, const HostSettings& settings)
    : platform(PlatformSettings(settings)), audio(mixer), loop(world, platform, audio) {
    if (settings.mode == HostSettings::Mode::Offscreen) world.SetSceneLoadsDeterministic(true);
}

// The factory lives with the SDL backend, the one library that can make every host.
std::unique_ptr<Host> MakeHost(const HostSettings& settings, World& world, Mixer& mixer) {
    std::unique_ptr<Host> host;
    if (settings.mode == HostSettings::Mode::Headless)
        host = std::make_unique<HeadlessHost>(world, mixer, settings.Width(), settings.Height());
    else
        host = std::make_unique<SdlHost>(world, mixer, settings);
    if (settings.safeArea != Platform::Insets{}) host->GetPlatform().SetSafeAreaInsets(settings.safeArea);
    return host;
}

}  // namespace engine
