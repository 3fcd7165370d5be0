// Loading the two chart documents as the main scene does at its first frame.
#include <benchmark/benchmark.h>

#include "app/common/ResourcesLoader.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"

namespace {

void LoadBothDocuments(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::ResourceStore store(SORVANE_ASSETS);
    size_t notes = 0;
    for (auto _ : state) {
        auto flutes = ResourcesLoader::LoadFlutes();
        auto naming = ResourcesLoader::LoadNamingConventions();
        notes = 0;
        for (auto& f : flutes) notes += f.notes.size();
        benchmark::DoNotOptimize(naming.data());
    }
    state.counters["notes"] = static_cast<double>(notes);
}
BENCHMARK(LoadBothDocuments)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
