// The main scene's responsive layout components (the rules that fit it to the screen) in one
// frame: on a steady screen, where they must write nothing, and in the frame after the
// window was resized (portrait and landscape in turn), where they place everything anew; with
// the chart (argument 0) and with the piano shown (1), whose photo has a rule of its own.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/AppTypes.h"
#include "app/init_scene/AudioController.h"
#include "app/main_scene/OutputController.h"
#include "app/ui/ResponsiveLayout.h"
#include "engine/EngineTypes.h"
#include "engine/assets/ResourceStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/SpriteLoader.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr std::array<std::string_view, 13> RESPONSIVE = {"FitByHeightScaler",
                                                         "FitByWidthScaler",
                                                         "PositionChanger",
                                                         "RectTransformAttacher",
                                                         "ScaleChanger",
                                                         "RotatedPianoAligner",
                                                         "ToolboxAligner",
                                                         "ToolboxPianoAligner",
                                                         "ScaleAspectChanger",
                                                         "SafeAreaFitter",
                                                         "FillBelow",
                                                         "HangUnder",
                                                         "ReachTo"};

// The main scene, started and settled, with its responsive components and root canvas.
struct MainScene {
    engine::ResourceStore store{SORVANE_ASSETS};
    engine::HeadlessPlatform platform;
    engine::World world;
    std::vector<engine::Component*> rules;
    engine::Canvas* canvas = nullptr;

    explicit MainScene(bool pianoShown) {
        engine::Log::SetConsoleEnabled(false);
        engine::RegisterEngineTypes();
        RegisterAppTypes();
        engine::RegisterTemplateLoader(store);
        engine::RegisterAudioClipLoader(store);
        engine::RegisterSpriteLoader(store);
        engine::EventSystem::EnsureInstalled(world);
        AudioController::Instance()->Init();
        world.ActivateScene(engine::LoadSceneFromStore(store, "MainScene"));
        world.Tick(FRAME);
        if (pianoShown) OutputController::Instance()->ShowHidePiano();
        world.Tick(FRAME);
        world.ForEachObject([&](engine::GameObject& o) {
            if (!o.ActiveInHierarchy()) return;
            for (const auto& c : o.Components()) {
                if (std::find(RESPONSIVE.begin(), RESPONSIVE.end(), c->TypeName()) != RESPONSIVE.end() && c->Enabled())
                    rules.push_back(c.get());
                if (auto* root = dynamic_cast<engine::Canvas*>(c.get()); root && root->IsRootCanvas()) canvas = root;
            }
        });
    }

    // What the rules do in a frame, after the canvas has taken the screen's size.
    void Frame() {
        canvas->UpdateRect();
        for (engine::Component* rule : rules) rule->Update();
    }
};

bool Ready(benchmark::State& state, const MainScene& scene) {
    if (scene.canvas && !scene.rules.empty()) return true;
    state.SkipWithError("the main scene has no canvas or no layout rules");
    return false;
}

void SteadyScreen(benchmark::State& state) {
    MainScene scene(state.range(0) != 0);
    if (!Ready(state, scene)) return;
    uint64_t before = ResponsiveLayout::Writes();
    for (auto _ : state) scene.Frame();
    state.counters["rules"] = static_cast<double>(scene.rules.size());
    state.counters["writes_per_frame"] =
        static_cast<double>(ResponsiveLayout::Writes() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(SteadyScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void FrameAfterAResize(benchmark::State& state) {
    MainScene scene(state.range(0) != 0);
    if (!Ready(state, scene)) return;
    const std::array<std::pair<int, int>, 2> screens = {{{1080, 2340}, {2400, 1080}}};
    size_t next = 0;
    uint64_t before = ResponsiveLayout::Writes();
    for (auto _ : state) {
        scene.platform.SetScreenSize(screens[next].first, screens[next].second);
        next = 1 - next;
        scene.Frame();
    }
    state.counters["rules"] = static_cast<double>(scene.rules.size());
    state.counters["writes_per_frame"] =
        static_cast<double>(ResponsiveLayout::Writes() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(FrameAfterAResize)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
