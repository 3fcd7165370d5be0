#include "engine/platform/headless/HeadlessHost.h"

#include "engine/scene/World.h"

namespace engine {

HeadlessHost::HeadlessHost(World& world, Mixer& mixer, int width, int height)
    : platform(width, height), audio(mixer), driver(world, platform, screen, audio) {
    world.SetSceneLoadsDeterministic(true);
}

}  // namespace engine
