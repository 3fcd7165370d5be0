// The state dump of one object that carries many components (audio sources), as a scripted
// session takes it: the objects section and the audio section the app adds. It grows in
// proportion to the number of components.
#include <benchmark/benchmark.h>

#include "engine/EngineTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/script/StateDump.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// The audio section of the app's dump: one entry per source, with its object's path.
Json AudioSources(const World& world) {
    Json sources = Json::array();
    for (AudioSource* s : world.FindObjectsOfType<AudioSource>(true))
        sources.push_back({{"object", s->GetGameObject()->Path()}, {"playing", s->IsPlaying()}});
    return sources;
}

void BM_DumpOfAnObjectWithManySources(benchmark::State& state) {
    RegisterEngineTypes();
    Mixer mixer;
    World world;
    GameObject* speakers = world.CreateObject("Speakers");
    for (int64_t i = 0; i < state.range(0); ++i) speakers->AddComponent<AudioSource>();
    for (auto _ : state) {
        Json objects = StateDump::DumpObjects(world);
        Json audio = AudioSources(world);
        benchmark::DoNotOptimize(objects.size() + audio.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DumpOfAnObjectWithManySources)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
