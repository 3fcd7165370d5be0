// The engine core under load: a 2,000-object scene document loaded and copied, a frame of
// 2,000 idle components, and 10,000 frame tasks stepped in one frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/FrameTask.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A list row that keeps references to its icon, its label and its panel.
class RowView : public Component {
    SORVANE_COMPONENT(RowView)
public:
    void Fields(FieldVisitor& v) override {
        v.Field("icon", icon);
        v.Field("label", label);
        v.Field("panel", panel);
    }
    Ref<Image> icon;
    Ref<Text> label;
    Ref<GameObject> panel;
};

// A component with per-frame callbacks that do nothing.
class Idle : public Component {
    SORVANE_COMPONENT(Idle)
public:
    void Update() override { benchmark::ClobberMemory(); }
    void LateUpdate() override {}
};

void SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    Log::SetConsoleEnabled(false);
    RegisterEngineTypes();
    ComponentRegistry::Register<RowView>();
    ComponentRegistry::Register<Idle>();
}

Json Rect(Json fields = Json::object()) {
    fields["type"] = "RectTransform";
    return fields;
}

Json Object(const std::string& name, Json components, Json children = Json::array()) {
    Json o = {{"name", name}, {"components", std::move(components)}};
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

// A user interface of exactly 2,000 objects, five levels deep: a canvas of 27 panels, each with
// a title and 24 rows of an icon holding a label, and a footer. With `idle` every object
// carries one Idle component instead of its interface components.
Json UiDocument(bool idle) {
    auto components = [idle](Json ui) {
        if (idle) return Json::array({Rect(), {{"type", "Idle"}}});
        return ui;
    };
    auto text = [](const std::string& t) { return Json{{"type", "Text"}, {"text", t}, {"fontSize", 28}}; };
    Json image = {{"type", "Image"}, {"sprite", "Sprites/dot"}, {"color", "#ffcc00"}};
    Json panels = Json::array();
    for (int p = 0; p < 27; ++p) {
        std::string panel = "Canvas/Panel" + std::to_string(p);
        Json rows = Json::array();
        for (int r = 0; r < 24; ++r) {
            std::string row = panel + "/Row" + std::to_string(r);
            Json label =
                Object("Label", components({Rect({{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}), text("Do")}));
            Json icon = Object("Icon", components({Rect({{"sizeDelta", {48, 48}}}), image}), {label});
            Json view = {
                {"type", "RowView"}, {"icon", row + "/Icon"}, {"label", row + "/Icon/Label"}, {"panel", panel}};
            rows.push_back(Object(
                "Row" + std::to_string(r),
                components({Rect({{"anchoredPosition", {0, -60 * r}}, {"sizeDelta", {400, 56}}}), view}), {icon}));
        }
        Json title = Object("Title", components({Rect(), text("Panel " + std::to_string(p))}));
        rows.insert(rows.begin(), title);
        panels.push_back(Object("Panel" + std::to_string(p), components({Rect({{"pivot", {0, 1}}}), image}), rows));
    }
    Json canvas = Object("Canvas", components({Rect(), {{"type", "CanvasGroup"}, {"alpha", 1}}}), panels);
    Json footer = Object("Footer", components({Rect(), text("Sorvane")}));
    return {{"objects", {canvas, footer}}};
}

struct Fixture {
    Fixture() : store("/nonexistent") {
        SetUpOnce();
        store.Add("Sprite", "Sprites/dot", std::make_shared<Sprite>());
    }
    ResourceStore store;
    World world;
};

void BM_ParseSceneDocument(benchmark::State& state) {
    Fixture f;
    std::string text = UiDocument(false).dump();
    for (auto _ : state) benchmark::DoNotOptimize(ParseJsonText(text, "bench"));
    state.SetItemsProcessed(state.iterations() * 2000);
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_ParseSceneDocument)->Unit(benchmark::kMillisecond);

// Parse, build every object with its fields and references, then wake the scene up.
void BM_LoadSceneDocument(benchmark::State& state) {
    Fixture f;
    std::string text = UiDocument(false).dump();
    for (auto _ : state) {
        auto json = ParseJsonText(text, "bench");
        f.world.ActivateScene(SceneDocument::BuildScene(*json, "Bench", "bench", &f.store));
        state.PauseTiming();
        if (f.world.ActiveScene().ObjectCount() != 2000) state.SkipWithError("the scene is not complete");
        f.world.ActivateScene(std::make_unique<Scene>("Empty"));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_LoadSceneDocument)->Unit(benchmark::kMillisecond);

// A copy of the whole loaded canvas (1,999 objects) with its references remapped.
void BM_InstantiateTree(benchmark::State& state) {
    Fixture f;
    auto json = ParseJsonText(UiDocument(false).dump(), "bench");
    f.world.ActivateScene(SceneDocument::BuildScene(*json, "Bench", "bench", &f.store));
    GameObject* canvas = f.world.Find("Canvas");
    for (auto _ : state) {
        GameObject* copy = f.world.Instantiate(*canvas);
        state.PauseTiming();
        f.world.Destroy(copy);
        f.world.Tick(kFrame);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1999);
}
BENCHMARK(BM_InstantiateTree)->Unit(benchmark::kMillisecond);

// One World::Tick over 2,000 objects with one idle component each (after their Start).
void BM_FrameOfIdleComponents(benchmark::State& state) {
    Fixture f;
    auto json = ParseJsonText(UiDocument(true).dump(), "bench");
    f.world.ActivateScene(SceneDocument::BuildScene(*json, "Bench", "bench", &f.store));
    if (f.world.FindObjectsOfType<Idle>().size() != 2000) state.SkipWithError("expected 2,000 idle components");
    f.world.Tick(kFrame);
    for (auto _ : state) f.world.Tick(kFrame);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FrameOfIdleComponents)->Unit(benchmark::kMicrosecond);

FrameTask EveryFrame(uint64_t* steps) {
    for (;;) {
        ++*steps;
        co_await NextFrame{};
    }
}

// One World::Tick in which 10,000 tasks (10 on each of 1,000 objects) each take one step.
void BM_FrameOfRunningTasks(benchmark::State& state) {
    Fixture f;
    uint64_t steps = 0;
    for (int o = 0; o < 1000; ++o) {
        GameObject* parent = f.world.CreateObject("Group" + std::to_string(o));
        Idle* owner = f.world.CreateObject("Owner", parent)->AddComponent<Idle>();
        for (int t = 0; t < 10; ++t) owner->StartTask(EveryFrame(&steps));
    }
    f.world.Tick(kFrame);
    uint64_t before = steps;
    for (auto _ : state) f.world.Tick(kFrame);
    if (steps - before != uint64_t(state.iterations()) * 10000)
        state.SkipWithError("not every task stepped once per frame");
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameOfRunningTasks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
