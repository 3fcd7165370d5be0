#include "engine/core/TimingMarks.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

struct MarkFile {
    MarkFile() {
        const char* name = std::getenv("SORVANE_TIMING_LOG");
        if (name && *name) file = std::fopen(name, "w");
    }
    ~MarkFile() {
        if (file) std::fclose(file);
    }
    std::FILE* file = nullptr;
    std::mutex mutex;
};

MarkFile& Marks() {
    static MarkFile marks;
    return marks;
}

}  // namespace

bool TimingMarks::Enabled() { return Marks().file != nullptr; }

void TimingMarks::Mark(std::string_view name, std::string_view detail) {
    if (Enabled()) MarkAt(std::chrono::steady_clock::now(), name, detail);
}

void TimingMarks::MarkAt(std::chrono::steady_clock::time_point when, std::string_view name, std::string_view detail) {
    MarkFile& marks = Marks();
    if (!marks.file) return;
    auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
    std::lock_guard lock(marks.mutex);
    std::fprintf(marks.file, "%lld %.*s %.*s\n", static_cast<long long>(nanoseconds), static_cast<int>(name.size()),
                 name.data(), static_cast<int>(detail.size()), detail.data());
    // Flushed at once: the benchmark reads the file while the app runs and ends it by a signal.
    std::fflush(marks.file);
}

}  // namespace engine
