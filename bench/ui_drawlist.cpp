// Building the draw list of a 500-element canvas, telling two lists apart, and finding the
// pointer's target on it: the per-frame costs of a busy interface.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vec2;

constexpr int PANELS = 25;
constexpr int ITEMS_PER_PANEL = 19;  // 25 panels of 19 items plus the panels: 500 elements

engine::RectTransform* MakeRect(engine::World& world, const std::string& name, engine::GameObject* parent, Vec2 at,
                                Vec2 size) {
    auto* rect = world.CreateObject(name, parent)->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
    return rect;
}

// A phone-sized canvas of 25 panels (each with an image, a canvas group and a row of 19
// items: images with sprites, labels and a few turned icons).
struct BusyCanvas {
    engine::World world;
    std::shared_ptr<engine::Sprite> sprite = std::make_shared<engine::Sprite>("key.svg");

    BusyCanvas() {
        engine::Screen::SetFallbackSize(1080, 1920);
        engine::GameObject* root = world.CreateObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        for (int p = 0; p < PANELS; ++p) {
            float y = 900.0f - 75.0f * static_cast<float>(p);
            engine::GameObject* panel =
                MakeRect(world, "Panel" + std::to_string(p), root, {0, y}, {1000, 70})->GetGameObject();
            panel->AddComponent<engine::Image>()->SetColor({0.9f, 0.9f, 0.9f, 1});
            panel->AddComponent<engine::CanvasGroup>()->SetAlpha(p % 3 == 0 ? 0.5f : 1.0f);
            auto* row = panel->AddComponent<engine::HorizontalLayoutGroup>();
            row->spacing = 2;
            for (int i = 0; i < ITEMS_PER_PANEL; ++i) {
                engine::RectTransform* item = MakeRect(world, "Item" + std::to_string(i), panel, {0, 0}, {50, 60});
                if (i % 3 == 2) {
                    auto* text = item->GetGameObject()->AddComponent<engine::Text>();
                    text->SetText("C#" + std::to_string(i));
                } else {
                    item->GetGameObject()->AddComponent<engine::Image>()->SetSprite(sprite);
                }
                if (i % 7 == 0) item->SetLocalEulerAngles({0, 0, 15});
            }
        }
        engine::Input::BeginFrame();
        world.Tick(1.0 / 60.0);
    }
};

void BM_BuildDrawList(benchmark::State& state) {
    BusyCanvas canvas;
    size_t commands = 0;
    for (auto _ : state) {
        engine::DrawList list = engine::DrawListBuilder::Build(canvas.world);
        commands = list.commands.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// What the window loop pays per frame to learn that nothing changed.
void BM_BuildAndCompareUnchanged(benchmark::State& state) {
    BusyCanvas canvas;
    engine::DrawList shown = engine::DrawListBuilder::Build(canvas.world);
    for (auto _ : state) {
        bool same = engine::DrawListBuilder::Build(canvas.world) == shown;
        benchmark::DoNotOptimize(same);
    }
}
BENCHMARK(BM_BuildAndCompareUnchanged)->Unit(benchmark::kMicrosecond);

void BM_CompareEqualLists(benchmark::State& state) {
    BusyCanvas canvas;
    engine::DrawList a = engine::DrawListBuilder::Build(canvas.world);
    engine::DrawList b = a;
    for (auto _ : state) {
        bool same = a == b;
        benchmark::DoNotOptimize(same);
    }
}
BENCHMARK(BM_CompareEqualLists)->Unit(benchmark::kMicrosecond);

void BM_RaycastTopmost(benchmark::State& state) {
    BusyCanvas canvas;
    for (auto _ : state) {
        engine::GameObject* hit = engine::EventSystem::RaycastTopmost(canvas.world, {540, 1700});
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_RaycastTopmost)->Unit(benchmark::kMicrosecond);

// A whole frame of the busy canvas with no input: canvases, layouts, pointer processing.
void BM_IdleFrame(benchmark::State& state) {
    BusyCanvas canvas;
    for (auto _ : state) {
        engine::Input::BeginFrame();
        canvas.world.Tick(1.0 / 60.0);
    }
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
