// Drawing a 500-element draw list with the SDL renderer offscreen on a 1080 x 1920 screen:
// rectangles (some rotated), SVG and run-time sprites, and text labels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/DrawList.h"

using namespace engine;

namespace {

constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;
constexpr int ELEMENTS = 500;

std::unique_ptr<SdlPlatform> Offscreen() {
    SdlPlatform::Settings settings;
    settings.width = WIDTH;
    settings.height = HEIGHT;
    settings.offscreen = true;
    return std::make_unique<SdlPlatform>(settings);
}

DrawCommand Quad(DrawCommand::Kind kind, float x, float y, float w, float h, float degrees = 0) {
    DrawCommand c;
    c.kind = kind;
    Vec2 centre{x + w / 2, y + h / 2};
    float a = degrees * 3.14159265f / 180;
    Vec2 local[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    for (int i = 0; i < 4; ++i)
        c.corners[i] = centre + Vec2{local[i].x * std::cos(a) - local[i].y * std::sin(a),
                                     local[i].x * std::sin(a) + local[i].y * std::cos(a)};
    return c;
}

std::vector<std::shared_ptr<Sprite>> Sprites() {
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SORVANE_ASSETS) + "/Sprites/Staff", error))
        if (entry.path().extension() == ".svg" && sprites.size() < 12)
            sprites.push_back(std::make_shared<Sprite>(entry.path()));
    std::vector<std::uint8_t> pixels(64 * 64 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
    auto texture = std::make_shared<const Texture>(64, 64, std::move(pixels));
    for (int i = 0; i < 4; ++i)
        sprites.push_back(std::make_shared<Sprite>(texture, Vec2{}, Vec2{64, 64}, Vec2{0.5f, 0.5f}, 100.0f));
    return sprites;
}

// 200 rectangles (every tenth rotated, every fifth clipped), 150 sprites, 150 labels;
// `textSalt` makes the labels' texts new.
DrawList FiveHundred(const std::vector<std::shared_ptr<Sprite>>& sprites, int textSalt) {
    DrawList list;
    list.width = WIDTH;
    list.height = HEIGHT;
    list.clearColor = {0.95f, 0.95f, 0.92f, 1};
    for (int i = 0; i < ELEMENTS; ++i) {
        float x = static_cast<float>((i * 97) % (WIDTH - 200));
        float y = static_cast<float>((i * 181) % (HEIGHT - 100));
        int kind = i % 10;
        if (kind < 4) {
            DrawCommand c = Quad(DrawCommand::Kind::Rect, x, y, 160, 60, kind == 0 ? 15.0f : 0.0f);
            c.color = {0.2f + 0.001f * static_cast<float>(i), 0.4f, 0.7f, 0.8f};
            if (kind == 1) c.clip[0] = x, c.clip[1] = y, c.clip[2] = 100, c.clip[3] = 40;
            list.commands.push_back(c);
        } else if (kind < 7) {
            DrawCommand c = Quad(DrawCommand::Kind::Sprite, x, y, 180, 120);
            c.sprite = sprites[static_cast<size_t>(i) % sprites.size()];
            c.preserveAspect = true;
            list.commands.push_back(c);
        } else {
            DrawCommand c = Quad(DrawCommand::Kind::Text, x, y, 200, 60);
            c.text = "Note " + std::to_string(i % 50 + textSalt) + " C\u266F5 / D\u266D5";
            c.fontSizePixels = 28;
            c.color = {0.1f, 0.1f, 0.1f, 1};
            list.commands.push_back(c);
        }
    }
    return list;
}

// Each frame is drawn and presented (which runs SDL's queued drawing). Caches warm: every
// sprite and label was drawn before, as on an animated screen.
void BM_Draw500Elements(benchmark::State& state) {
    auto platform = Offscreen();
    auto sprites = Sprites();
    platform->Show(FiveHundred(sprites, 0));
    platform->Redraw();
    for (auto _ : state) platform->Redraw();
}
BENCHMARK(BM_Draw500Elements)->Unit(benchmark::kMillisecond);

// Every label new in every frame (150 text textures made per frame): the worst case, as when
// every label of a screen changes at once.
void BM_Draw500ElementsNewTexts(benchmark::State& state) {
    auto platform = Offscreen();
    auto sprites = Sprites();
    platform->Show(FiveHundred(sprites, 0));
    platform->Redraw();
    int salt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform->Show(FiveHundred(sprites, salt += 50));
        state.ResumeTiming();
        platform->Redraw();
    }
}
BENCHMARK(BM_Draw500ElementsNewTexts)->Unit(benchmark::kMillisecond);

// Texts that shrink to fit their boxes, new in every frame, as a note's name is at each tap:
// each is laid at several sizes to find the largest that fits.
void BM_NewTextsThatShrinkToFit(benchmark::State& state) {
    auto platform = Offscreen();
    int salt = 0;
    auto labels = [&salt] {
        DrawList list;
        list.width = WIDTH;
        list.height = HEIGHT;
        ++salt;
        for (int i = 0; i < 12; ++i) {
            DrawCommand c = Quad(DrawCommand::Kind::Text, 40, 40.0f + 150.0f * static_cast<float>(i), 300, 90);
            c.text = (i % 2 ? "G\u266F" : "A\u266D") + std::to_string(salt % 9) + " / Note " + std::to_string(salt);
            c.fontSizePixels = 96;
            c.shrinkToFit = true;
            c.wrap = false;
            c.bold = i % 3 == 0;
            c.color = {0.1f, 0.1f, 0.1f, 1};
            list.commands.push_back(c);
        }
        return list;
    };
    platform->Show(labels());
    platform->Redraw();
    for (auto _ : state) {
        state.PauseTiming();
        platform->Show(labels());
        state.ResumeTiming();
        platform->Redraw();
    }
}
BENCHMARK(BM_NewTextsThatShrinkToFit)->Unit(benchmark::kMillisecond);

// A screenshot's work without the PNG encoding: drawing the kept list and reading it back.
void BM_Capture(benchmark::State& state) {
    auto platform = Offscreen();
    auto sprites = Sprites();
    platform->Show(FiveHundred(sprites, 0));
    for (auto _ : state) benchmark::DoNotOptimize(platform->Capture());
}
BENCHMARK(BM_Capture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
