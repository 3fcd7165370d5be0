// Audio: loading the note clips, the cost of mixing a device buffer, and how long a voice
// takes from Play to its first audible sample in a simulated device pull.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ResourceStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

const char* SOUNDS_FOLDER = "Sounds/";

std::vector<std::shared_ptr<Resource>> LoadSounds() {
    ResourceStore store(SORVANE_ASSETS);
    RegisterAudioClipLoader(store);
    return store.LoadAll(AudioClip::ResourceKind, SOUNDS_FOLDER);
}

// A rendered note when the build made them, else a synthetic one that starts at its first frame.
std::shared_ptr<const AudioClip> SomeNote() {
    ResourceStore store(SORVANE_ASSETS);
    RegisterAudioClipLoader(store);
    if (auto clip = store.Load<AudioClip>("Sounds/Recorder_C5")) return clip;
    return std::make_shared<const AudioClip>(Mixer::DEFAULT_SAMPLE_RATE, 1, std::vector<float>(66150, 0.5f));
}

void BM_LoadSoundsFolder(benchmark::State& state) {
    size_t clips = 0;
    for (auto _ : state) {
        auto loaded = LoadSounds();
        clips = loaded.size();
        benchmark::DoNotOptimize(loaded.data());
    }
    if (clips == 0) state.SkipWithError("no clips under assets/Sounds: build the sounds first");
    state.counters["clips"] = static_cast<double>(clips);
    state.counters["clips_per_s"] =
        benchmark::Counter(static_cast<double>(clips), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadSoundsFolder)->Unit(benchmark::kMillisecond);

// One device buffer of `range(0)` frames with `range(1)` voices playing.
void BM_MixBuffer(benchmark::State& state) {
    Mixer mixer;
    auto clip = SomeNote();
    for (int i = 0; i < state.range(1); ++i) {
        VoiceId voice = mixer.CreateVoice();
        mixer.SetClip(voice, clip);
        mixer.SetLoop(voice, true);
        mixer.Play(voice);
    }
    std::vector<float> buffer(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        mixer.Mix(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MixBuffer)->Args({512, 1})->Args({512, 4})->Args({256, 4});

// The device pulls `range(0)` frames at a time; Play happens at every phase of the device's
// buffer period in turn. The delay runs from Play to the first non-zero sample out of the
// mixer: the rest of the current period, then the position of that sample in the pulls after.
void BM_StartToFirstSample(benchmark::State& state) {
    const int bufferFrames = static_cast<int>(state.range(0));
    auto clip = SomeNote();
    Mixer mixer;
    VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, clip);
    std::vector<float> buffer(static_cast<size_t>(bufferFrames));
    int64_t phase = 0, total = 0, worst = 0, count = 0;
    for (auto _ : state) {
        mixer.Play(voice);
        int64_t delay = (bufferFrames - phase) % bufferFrames;
        for (bool heard = false; !heard && mixer.IsPlaying(voice);) {
            mixer.Mix(buffer);
            auto it = std::find_if(buffer.begin(), buffer.end(), [](float s) { return s != 0.0f; });
            heard = it != buffer.end();
            delay += heard ? it - buffer.begin() : bufferFrames;
        }
        total += delay;
        worst = std::max(worst, delay);
        ++count;
        phase = (phase + 97) % bufferFrames;
    }
    const double msPerFrame = 1000.0 / mixer.SampleRate();
    state.counters["mean_frames"] = static_cast<double>(total) / static_cast<double>(count);
    state.counters["max_frames"] = static_cast<double>(worst);
    state.counters["mean_ms"] = state.counters["mean_frames"] * msPerFrame;
    state.counters["max_ms"] = static_cast<double>(worst) * msPerFrame;
}
BENCHMARK(BM_StartToFirstSample)->Arg(256)->Arg(512);

}  // namespace

BENCHMARK_MAIN();
