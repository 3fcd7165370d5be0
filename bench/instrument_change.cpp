// An instrument change in the real main scene: MainSceneController::SetFluteByName with the
// keyboard rebuild (what a tap on an instrument entry runs), and the frame after it, in which
// the old keys are destroyed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/AppTypes.h"
#include "app/init_scene/AudioController.h"
#include "app/main_scene/MainSceneController.h"
#include "engine/EngineTypes.h"
#include "engine/assets/ResourceStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/SpriteLoader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

void InstrumentChange(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    if (!std::filesystem::exists(std::filesystem::path(SORVANE_ASSETS) / "Scenes/MainScene.json")) {
        state.SkipWithError("the build has no main scene");
        return;
    }
    engine::RegisterEngineTypes();
    RegisterAppTypes();
    engine::ResourceStore store(SORVANE_ASSETS);
    engine::RegisterTemplateLoader(store);
    engine::RegisterAudioClipLoader(store);
    engine::RegisterSpriteLoader(store);
    engine::HeadlessPlatform platform;
    engine::Mixer mixer;
    engine::World world;
    engine::EventSystem::EnsureInstalled(world);
    AudioController::Instance()->Init();
    world.ActivateScene(engine::LoadSceneFromStore(store, "MainScene"));
    world.Tick(FRAME);
    world.Tick(FRAME);
    MainSceneController* controller = MainSceneController::Instance();
    const auto& flutes = controller->Flutes();
    if (flutes.size() < 2) {
        state.SkipWithError("the chart has fewer than two instruments");
        return;
    }
    size_t next = 0;
    double frameSeconds = 0;
    for (auto _ : state) {
        controller->SetFluteByName(flutes[next].name, true);
        state.PauseTiming();
        auto start = std::chrono::steady_clock::now();
        world.Tick(FRAME);
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        next = (next + 1) % flutes.size();
        state.ResumeTiming();
    }
    state.counters["next_frame_ms"] = 1000.0 * frameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(InstrumentChange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
