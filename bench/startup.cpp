// Start-up: opening the init scene to its first frame, and SceneLoader::SwitchToScene (the
// start-up call: background load, no fade) to the first frame of the main scene, with the
// longest frame while the main scene loads. The main scene is assets/Scenes/MainScene.json
// when the build has one, else a generated document of a few hundred interface objects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/AppTypes.h"
#include "app/init_scene/SceneLoader.h"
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

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double FRAME = 1.0 / 60.0;

const char* kBareInitScene = R"({"objects": [
  {"name": "SceneLoader", "components": [{"type": "Undestroyable"}, {"type": "SceneLoader"}]}
]})";

engine::Json Element(const std::string& name, const char* sprite, float x, float y, const std::string& label) {
    engine::Json children = engine::Json::array();
    if (!label.empty()) {
        children.push_back({{"name", "Label"},
                            {"components",
                             {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}},
                              {{"type", "Text"}, {"text", label}, {"fontSize", 36}, {"color", "#2B2A33"}}}}});
    }
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"}, {"anchoredPosition", {x, y}}, {"sizeDelta", {160, 120}}},
              {{"type", "Image"}, {"sprite", std::string("Sprites/") + sprite}, {"preserveAspect", true}},
              {{"type", "Button"}}}},
            {"children", std::move(children)}};
}

// A canvas of panels, each a background with a bar of buttons and a grid of labelled keys:
// about the size and kind of the app's main scene.
std::string GeneratedMainScene(int panels, int elementsPerPanel) {
    engine::Json panelList = engine::Json::array();
    for (int p = 0; p < panels; ++p) {
        engine::Json elements = engine::Json::array();
        for (int e = 0; e < elementsPerPanel; ++e) {
            const char* sprite = e % 3 == 0 ? "UI/Button_Rounded" : e % 3 == 1 ? "Piano/Key_White" : "UI/Icon_Play";
            elements.push_back(Element("Element" + std::to_string(e), sprite, float(e % 6) * 170 - 425,
                                       float(e / 6) * 130 - 300, e % 2 ? "C#" + std::to_string(e) : ""));
        }
        panelList.push_back({{"name", "Panel" + std::to_string(p)},
                             {"components",
                              {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}},
                               {{"type", "Image"}, {"sprite", "Sprites/UI/Panel_Background"}}}},
                             {"children", std::move(elements)}});
    }
    engine::Json canvas = {{"name", "Canvas"},
                           {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
                           {"children", std::move(panelList)}};
    return engine::Json{{"objects", {canvas, {{"name", "MainCamera"}, {"components", {{{"type", "Camera"}}}}}}}}.dump();
}

// An assets folder for the benchmark: the build's assets, with a generated main scene and a
// bare init scene when needed (the real assets' folders are linked, not copied).
class BenchAssets {
public:
    BenchAssets() : root(fs::temp_directory_path() / ("sorvane-bench-startup-" + std::to_string(::getpid()))) {
        fs::remove_all(root);
        fs::create_directories(root / "Scenes");
        for (const auto& entry : fs::directory_iterator(SORVANE_ASSETS))
            if (entry.path().filename() != "Scenes")
                fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        fs::path realMain = fs::path(SORVANE_ASSETS) / "Scenes" / "MainScene.json";
        generated = !fs::exists(realMain);
        if (generated)
            std::ofstream(root / "Scenes" / "MainScene.json") << GeneratedMainScene(20, 24);
        else
            fs::copy_file(realMain, root / "Scenes" / "MainScene.json");
        std::ofstream(root / "Scenes" / "BareInit.json") << kBareInitScene;
        fs::path realInit = fs::path(SORVANE_ASSETS) / "Scenes" / "InitScene.json";
        if (fs::exists(realInit)) fs::copy_file(realInit, root / "Scenes" / "InitScene.json");
    }
    ~BenchAssets() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    const fs::path& Root() const { return root; }
    bool Generated() const { return generated; }

private:
    fs::path root;
    bool generated = false;
};

BenchAssets& Assets() {
    static BenchAssets assets;
    return assets;
}

// What the executable sets up before its first scene: types, loaders, platform, mixer.
struct App {
    App() : store(Assets().Root()) {
        engine::RegisterEngineTypes();
        RegisterAppTypes();
        engine::RegisterTemplateLoader(store);
        engine::RegisterAudioClipLoader(store);
        engine::RegisterSpriteLoader(store);
        engine::LoadScenesFromStore(world, store);
    }
    double Tick() {
        auto start = Clock::now();
        world.Tick(FRAME);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    engine::HeadlessPlatform platform;
    engine::Mixer mixer;
    engine::ResourceStore store;
    engine::World world;
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The init scene from its document to the end of its first frame (clips loaded by the
// audio controller included).
void BM_InitSceneToFirstFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    if (!fs::exists(Assets().Root() / "Scenes" / "InitScene.json")) {
        state.SkipWithError("no assets/Scenes/InitScene.json in the build");
        return;
    }
    for (auto _ : state) {
        App app;
        auto start = Clock::now();
        app.world.ActivateScene(app.world.BuildScene("InitScene"));
        app.Tick();
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    // The audio controller's clip loading is most of it; without rendered sounds it is missing.
    state.SetLabel(fs::exists(Assets().Root() / "Sounds") ? "with the note clips" : "no Sounds/ in the build");
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_InitSceneToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// SwitchToScene(MainScene, true, None) to the end of the main scene's first frame, with
// frames run back to back as a fast device would.
void BM_SwitchToMainSceneFirstFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    size_t objects = 0;
    for (auto _ : state) {
        App app;
        app.world.ActivateScene(app.world.BuildScene("BareInit"));
        app.Tick();
        auto start = Clock::now();
        SceneLoader::Instance()->SwitchToScene(Scenes::MainScene, true, FadeTransitionType::None);
        while (app.world.ActiveScene().Name() != "MainScene") app.Tick();
        app.Tick();  // the main scene's first frame
        state.SetIterationTime(Seconds(Clock::now() - start));
        objects = app.world.ActiveScene().ObjectCount();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.SetLabel(Assets().Generated() ? "generated main scene" : "assets/Scenes/MainScene.json");
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_SwitchToMainSceneFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same switch in a loop paced at 60 frames a second, as on a device with vsync: what the
// user waits from the call to the main scene's first frame.
void BM_SwitchToMainScenePacedAt60(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    double frames = 0;
    for (auto _ : state) {
        App app;
        app.world.ActivateScene(app.world.BuildScene("BareInit"));
        app.Tick();
        auto start = Clock::now();
        auto next = start;
        auto pacedTick = [&] {
            app.Tick();
            ++frames;
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        };
        SceneLoader::Instance()->SwitchToScene(Scenes::MainScene, true, FadeTransitionType::None);
        frames = 0;
        while (app.world.ActiveScene().Name() != "MainScene") pacedTick();
        app.Tick();  // the main scene's first frame, not waited for
        ++frames;
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    state.counters["frames"] = frames;
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_SwitchToMainScenePacedAt60)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The background load itself (no SceneLoader): from the call until the scene is complete
// (read and parsed on the worker, then built on the main thread in slices), and the
// activation frame; range(0) is the build budget per frame in microseconds (0: one object or
// component a frame). The longest frame that built or activated is how long the load can
// stall a frame of the app.
void BM_BackgroundLoad(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    double ready = 0, activated = 0, buildFrames = 0;
    std::vector<double> longestPerLoad;
    for (auto _ : state) {
        App app;
        app.world.SetSceneBuildBudget(std::chrono::microseconds(state.range(0)));
        double longest = 0;
        auto start = Clock::now();
        auto load = app.world.LoadSceneAsync("MainScene");
        load->allowSceneActivation = false;
        while (load->Progress() < engine::SceneLoadOperation::READY_PROGRESS) {
            double frame = app.Tick();
            if (load->Progress() == 0) continue;  // still reading on the worker
            longest = std::max(longest, frame);
            ++buildFrames;
        }
        auto readyAt = Clock::now();
        load->allowSceneActivation = true;
        longest = std::max(longest, app.Tick());
        auto activatedAt = Clock::now();
        state.SetIterationTime(Seconds(activatedAt - start));
        longestPerLoad.push_back(longest);
        ready += Seconds(readyAt - start) * 1000;
        activated += Seconds(activatedAt - readyAt) * 1000;
    }
    auto perLoad = [&](double total) { return total / static_cast<double>(state.iterations()); };
    state.counters["ready_ms"] = perLoad(ready);
    state.counters["build_frames"] = perLoad(buildFrames);
    state.counters["activate_ms"] = perLoad(activated);
    // The median load's longest frame: a busy machine preempts the odd frame of any load.
    std::nth_element(longestPerLoad.begin(), longestPerLoad.begin() + longestPerLoad.size() / 2, longestPerLoad.end());
    state.counters["longest_frame_ms"] = longestPerLoad[longestPerLoad.size() / 2];
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_BackgroundLoad)->Arg(5000)->Arg(1000)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same switch as a direct load, for comparison: the whole scene built in one frame.
void BM_DirectSwitchToMainSceneFirstFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        App app;
        app.world.ActivateScene(app.world.BuildScene("BareInit"));
        app.Tick();
        SceneLoader* loader = SceneLoader::Instance();
        auto start = Clock::now();
        loader->SwitchToScene(Scenes::MainScene, false, FadeTransitionType::None);
        while (app.world.ActiveScene().Name() != "MainScene") app.Tick();
        app.Tick();
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_DirectSwitchToMainSceneFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
