#pragma once
#include <chrono>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// The date and the time of day in UTC, for what the app keeps across runs (when a choice was
// made, how many days have passed since the first start, when an event happened). A session
// may move the clock to another instant (the --now option), from which it runs on at the real
// pace: that is how tests simulate the days between starts. Safe to read from any thread.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // From now on the clock reads `instant`, and goes on from there.
    static void StartAt(TimePoint instant);
    // Back to the system's clock.
    static void UseSystemClock();

    // "2025-03-01T10:00:00.123Z": ISO 8601 in UTC with milliseconds.
    static std::string Iso8601(TimePoint instant);
    // Reads "2025-03-01T10:00:00Z", with or without fractions of a second, or a date alone
    // ("2025-03-01", midnight UTC). The failure says what is wrong with the text.
    static Result<TimePoint> ParseIso8601(std::string_view text);
    // Whole days from `earlier` to `later` (negative when `later` comes first).
    static int DaysBetween(TimePoint earlier, TimePoint later);
};

}  // namespace engine
