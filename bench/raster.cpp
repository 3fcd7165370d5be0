// One 3D frame of the soprano with its hands, as the app's rasterizer draws it, at the two
// screen sizes and the app's view column, with 1, 2 and 4 threads; and the skinning of the
// hands alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <span>

#include "engine/core/FileText.h"
#include "engine/mesh/Model.h"
#include "engine/raster/Rasterizer.h"

namespace {

const engine::Model& Soprano() {
    static auto model = [] {
        auto bytes = engine::ReadWholeFile(std::string(SORVANE_ASSETS) + "/Models/Soprano.glb");
        if (!bytes) std::abort();
        auto m =
            engine::Model::FromGlb(std::span(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()));
        if (!m) std::abort();
        return *m;
    }();
    return *model;
}

// The front viewpoint: the whole instrument and both hands fill the view.
engine::View3d FrontView(int width, int height) {
    const engine::Model& model = Soprano();
    engine::View3d view;
    view.width = width;
    view.height = height;
    view.worldToCamera = engine::Matrix4::TRS({0, 0.165f, 0.62f}, engine::Quat::Euler(0, 180, 0), {1, 1, 1}).Inverse();
    view.tanHalfFov = std::tan(34 * std::numbers::pi_v<float> / 360);
    view.nearPlane = 0.01f;
    view.background = {0.95f, 0.93f, 0.9f, 1};
    std::vector<engine::JointPose> pose = model.skeleton.rest;
    model.FindClip("0 1 2 3 4 5")->Sample(0, pose);
    view.meshes.push_back({model.FindMesh("Body"), engine::Matrix4::Identity(), {}});
    view.meshes.push_back({model.FindMesh("Hands"), engine::Matrix4::Identity(),
                           engine::JointMatrices(model.skeleton, pose, engine::Matrix4::Identity())});
    return view;
}

void Frame(benchmark::State& state) {
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    engine::Rasterizer rasterizer(static_cast<int>(state.range(2)));
    engine::View3d view = FrontView(width, height);
    std::vector<std::uint8_t> rgba;
    int samples = engine::Rasterizer::SamplesPerSide(width, height);
    for (auto _ : state) rasterizer.Draw(view, width, height, samples, rgba);
    state.counters["triangles"] = static_cast<double>(rasterizer.LastTriangleCount());
    state.counters["samples"] = samples;
}
// The whole screen at both sizes, and the 3D view's own column as the app draws it on a
// 1080 x 1920 screen (416 x 1644 pixels below the top bar).
BENCHMARK(Frame)
    ->ArgsProduct({{1080}, {1920}, {1, 2, 4}})
    ->ArgsProduct({{416}, {1644}, {1, 2, 4}})
    ->ArgsProduct({{540}, {960}, {1, 2, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void Skinning(benchmark::State& state) {
    const engine::Model& model = Soprano();
    std::vector<engine::JointPose> pose = model.skeleton.rest;
    for (auto _ : state) {
        model.FindClip("0h 1 2 4")->Sample(0.05f, pose);
        benchmark::DoNotOptimize(engine::JointMatrices(model.skeleton, pose, engine::Matrix4::Identity()));
    }
}
BENCHMARK(Skinning);

}  // namespace

BENCHMARK_MAIN();
