#pragma once
#include <chrono>
#include <string_view>

namespace engine {

// The moments that whole-process benchmarks measure (bench/against_floor.sh): a picture on the
// screen, a scene switch, input arriving, the first sound handed to the device. They are written
// only when the environment variable SORVANE_TIMING_LOG names a file, one line per mark:
// "<steady-clock nanoseconds> <name> <detail>"; otherwise a mark costs one test of a flag.
// The steady clock is CLOCK_MONOTONIC on Linux, which the comparison programs read too.
namespace TimingMarks {
bool Enabled();
void Mark(std::string_view name, std::string_view detail = {});
// A mark for a moment taken earlier (on another thread, written from the main one).
void MarkAt(std::chrono::steady_clock::time_point when, std::string_view name, std::string_view detail = {});
}  // namespace TimingMarks

}  // namespace engine
