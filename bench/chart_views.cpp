// The chart views' costs: the listener's processing of one capture buffer (goal: below 1 ms,
// so that listening never costs a frame), and printing the longest instrument's whole chart
// (goal: below 1 s for the PDF), with the SVG and PNG beside it.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <stdexcept>

#include "app/chart_print/ChartContent.h"
#include "app/chart_print/ChartPrinter.h"
#include "app/fingering_art/InstrumentArt.h"
#include "app/listening/NoteListener.h"
#include "app/records/Flute.h"
#include "app/records/RecordDocuments.h"
#include "engine/audio/AudioClip.h"

namespace {

const std::filesystem::path ASSETS = SORVANE_ASSETS;

// What an SDL capture device hands over at a time (SdlAudioCapture asks for 1024 frames).
constexpr size_t CAPTURE_BUFFER = 1024;

void ListenerBuffer(benchmark::State& state) {
    auto clip = engine::AudioClip::Load(ASSETS / "Sounds/Recorder_A5.wav");
    if (!clip) throw std::runtime_error("no clip: build the sounds first");
    auto flutes = ReadRecordFile<Flute>(ASSETS / "Json/flutes_settings.json");
    NoteListener listener(clip->SampleRate());
    listener.SetNotes(&(*flutes)[0].notes);
    const std::vector<float> samples = clip->FloatSamples();
    size_t at = 0;
    for (auto _ : state) {
        if (at + CAPTURE_BUFFER > 44100) at = 0;  // within the steady tone
        listener.Hear(std::span<const float>(samples.data() + at, CAPTURE_BUFFER));
        benchmark::DoNotOptimize(listener.Current());
        at += CAPTURE_BUFFER;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(CAPTURE_BUFFER));
}
BENCHMARK(ListenerBuffer)->Unit(benchmark::kMicrosecond);

// The instrument with the most fingerings, as the command line prints it (art read each time).
const Flute& LongestFlute() {
    static std::vector<Flute> flutes = *ReadRecordFile<Flute>(ASSETS / "Json/flutes_settings.json");
    auto count = [](const Flute& f) {
        size_t n = 0;
        for (const Note& note : f.notes) n += note.noteVariants.size();
        return n;
    };
    return *std::max_element(flutes.begin(), flutes.end(),
                             [&](const Flute& a, const Flute& b) { return count(a) < count(b); });
}

void PrintChart(benchmark::State& state, ChartPrinter::Format format) {
    const Flute& flute = LongestFlute();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("sorvane-bench-" + std::to_string(::getpid()) + ChartPrinter::Extension(format));
    ChartPrinter::Options options;
    options.format = format;
    const engine::Result<PrintLibrary>& cairo = PrintLibrary::Shared();
    if (!cairo) throw std::runtime_error(cairo.Error());
    for (auto _ : state) {
        InstrumentArt art(ASSETS);
        ChartPrinter printer(*cairo, art, ASSETS);
        auto pages = printer.Print(ChartContent::Of(flute, nullptr, "Sorvane bench"), options, file);
        if (!pages) throw std::runtime_error(pages.Error());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK_CAPTURE(PrintChart, Pdf, ChartPrinter::Format::Pdf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PrintChart, Svg, ChartPrinter::Format::Svg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PrintChart, Png, ChartPrinter::Format::Png)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
