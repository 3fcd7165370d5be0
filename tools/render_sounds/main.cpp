// render_sounds: renders one note clip per distinct audioClipName of the instrument document
// with FluidSynth and a General MIDI sound font, or checks clips already rendered.
//
//   render_sounds --document flutes_settings.json --soundfont TimGM6mb.sf2 --out Sounds [--jobs N]
//   render_sounds --check --document flutes_settings.json --dir Sounds

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/render_sounds/ClipChecker.h"
#include "tools/render_sounds/ClipRenderer.h"
#include "tools/render_sounds/ClipRequest.h"
#include "tools/render_sounds/WavFile.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    bool check = false;
    fs::path document, soundFont, out;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

[[noreturn]] void Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "render_sounds: %s\n"
                 "usage: render_sounds --document DOC --soundfont SF2 --out DIR [--jobs N]\n"
                 "       render_sounds --check --document DOC --dir DIR\n",
                 problem.c_str());
    std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--check")
            options.check = true;
        else if (arg == "--document")
            options.document = value();
        else if (arg == "--soundfont")
            options.soundFont = value();
        else if (arg == "--out" || arg == "--dir")
            options.out = value();
        else if (arg == "--jobs")
            options.jobs = static_cast<unsigned>(std::max(1, std::stoi(value())));
        else
            Usage("unknown option " + arg);
    }
    if (options.document.empty() || options.out.empty()) Usage("--document and --out/--dir are required");
    if (!options.check && options.soundFont.empty()) Usage("--soundfont is required to render");
    return options;
}

fs::path ClipPath(const fs::path& folder, const std::string& name) { return folder / (name + ".wav"); }

// Clips of names the document no longer uses would otherwise be packaged forever.
int RemoveStaleClips(const fs::path& folder, const std::vector<ClipRequest>& requests) {
    std::set<std::string> wanted;
    for (const auto& r : requests) wanted.insert(r.name + ".wav");
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() == ".wav" && !wanted.count(file)) removed += fs::remove(entry.path()) ? 1 : 0;
    }
    return removed;
}

void PrintPresets(const fs::path& soundFont, const std::vector<ClipRequest>& requests) {
    ClipRenderer renderer(soundFont);
    std::set<int> programs;
    for (const auto& r : requests) programs.insert(r.program);
    for (int program : programs) std::printf("program %d: \"%s\"\n", program, renderer.PresetName(program).c_str());
}

int Render(const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    const std::vector<ClipRequest> requests = ReadClipRequests(options.document);
    PrintPresets(options.soundFont, requests);
    fs::create_directories(options.out);

    std::vector<RenderedClip> results(requests.size());
    std::atomic<size_t> next{0};
    std::mutex failureLock;
    std::vector<std::string> failures;
    auto work = [&] {
        try {
            ClipRenderer renderer(options.soundFont);
            for (size_t i = next++; i < requests.size(); i = next++) {
                results[i] = renderer.Render(requests[i]);
                WriteMonoWav16(ClipPath(options.out, requests[i].name), ClipFormat::SAMPLE_RATE, results[i].samples,
                               results[i].loop);
            }
        } catch (const std::exception& e) {
            std::lock_guard lock(failureLock);
            failures.push_back(e.what());
            next = requests.size();
        }
    };
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < std::min<size_t>(options.jobs, requests.size()); ++j) workers.emplace_back(work);
    for (auto& worker : workers) worker.join();
    for (const auto& failure : failures) std::fprintf(stderr, "render_sounds: %s\n", failure.c_str());
    if (!failures.empty()) return 1;

    double maxCorrection = 0.0, maxError = 0.0;
    for (const auto& r : results) {
        maxCorrection = std::max(maxCorrection, std::abs(r.correctionCents));
        maxError = std::max(maxError, std::abs(r.errorCents));
    }
    const int removed = RemoveStaleClips(options.out, requests);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "rendered %zu clips into %s in %.2f s (%u jobs); retuned by up to %.2f cents, "
        "left within %.2f cents; %d stale clips removed\n",
        requests.size(), options.out.string().c_str(), seconds, options.jobs, maxCorrection, maxError, removed);
    return 0;
}

int Check(const Options& options) {
    const std::vector<ClipRequest> requests = ReadClipRequests(options.document);
    int faulty = 0;
    double maxCents = 0.0, minPeak = 0.0, maxPeak = -INFINITY;
    std::printf("%-16s %5s %10s %10s %8s %8s %8s\n", "clip", "midi", "note Hz", "sound Hz", "cents", "peak dB", "loop");
    for (const auto& request : requests) {
        const ClipCheck check = ClipChecker::Check(ClipPath(options.out, request.name), request);
        std::string verdict;
        for (const auto& fault : check.faults) verdict += (verdict.empty() ? "FAULT: " : ", ") + fault;
        std::printf("%-16s %5d %10.2f %10.2f %+8.2f %8.2f %8.2f %s\n", check.name.c_str(), request.midiNumber,
                    check.expectedHz, check.measuredHz, check.errorCents, check.peakDbfs, check.loopMatch,
                    verdict.c_str());
        faulty += check.faults.empty() ? 0 : 1;
        maxCents = std::max(maxCents, std::abs(check.errorCents));
        minPeak = std::min(minPeak, check.peakDbfs);
        maxPeak = std::max(maxPeak, check.peakDbfs);
    }
    std::printf("%zu clips checked, %d faulty; pitch error at most %.2f cents (limit %.1f); peaks %.2f..%.2f dBFS\n",
                requests.size(), faulty, maxCents, ClipChecker::MAX_ERROR_CENTS, minPeak, maxPeak);
    return faulty == 0 && !requests.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    try {
        return options.check ? Check(options) : Render(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "render_sounds: %s\n", e.what());
        return 1;
    }
}
