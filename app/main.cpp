// The sorvane executable. For now it opens an empty headless scene, runs one frame and exits;
// the window, the scripted sessions and the real scenes come with the platform backends.
#include <cstdio>
#include <cstring>

#include "app/AppTypes.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("sorvane %s\n", SORVANE_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: sorvane [--headless] [--version] [--help]\n");
            return 0;
        }
    }
    engine::RegisterEngineTypes();
    RegisterAppTypes();
    engine::World world;
    engine::HeadlessLoop loop(world);
    loop.RunFrames(1);
    engine::Log::Info("sorvane: empty scene ran one frame");
    return 0;
}
