#include "engine/core/WallClock.h"

#include <atomic>
#include <cstdio>

namespace engine {

namespace {

using std::chrono::system_clock;

// How far the clock is moved from the system's, in system clock ticks.
std::atomic<system_clock::rep> offset{0};

// Reads `count` decimal digits at `at`; -1 when they are not all digits.
int Digits(std::string_view text, size_t at, size_t count) {
    if (at + count > text.size()) return -1;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

WallClock::TimePoint WallClock::Now() { return system_clock::now() + system_clock::duration(offset.load()); }

void WallClock::StartAt(TimePoint instant) { offset = (instant - system_clock::now()).count(); }

void WallClock::UseSystemClock() { offset = 0; }

std::string WallClock::Iso8601(TimePoint instant) {
    using namespace std::chrono;
    auto milliseconds = time_point_cast<std::chrono::milliseconds>(instant);
    auto days = floor<std::chrono::days>(milliseconds);
    year_month_day date{days};
    hh_mm_ss time{milliseconds - days};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), int(time.hours().count()), int(time.minutes().count()),
                  int(time.seconds().count()), int(time.subseconds().count()));
    return text;
}

Result<WallClock::TimePoint> WallClock::ParseIso8601(std::string_view text) {
    using namespace std::chrono;
    auto bad = [&](const char* why) {
        return Failure{"'" + std::string(text) + "' is not a UTC time such as 2025-03-01T10:00:00Z: " + why};
    };
    int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    if (y < 0 || mo < 0 || d < 0 || text[4] != '-' || text[7] != '-') return bad("no date YYYY-MM-DD");
    year_month_day date{year(y), month(unsigned(mo)), day(unsigned(d))};
    if (!date.ok()) return bad("no such day");
    TimePoint instant = sys_days(date);
    if (text.size() == 10) return instant;
    int h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (text[10] != 'T' || h < 0 || mi < 0 || s < 0 || text[13] != ':' || text[16] != ':')
        return bad("no time THH:MM:SS");
    if (h > 23 || mi > 59 || s > 59) return bad("no such time of day");
    size_t at = 19;
    system_clock::duration fraction{};
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1, seconds = 0;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10)
            seconds += (text[at] - '0') * scale;
        fraction = duration_cast<system_clock::duration>(duration<double>(seconds));
    }
    if (at + 1 != text.size() || text[at] != 'Z') return bad("it must end in Z (UTC)");
    return instant + hours(h) + minutes(mi) + seconds(s) + fraction;
}

int WallClock::DaysBetween(TimePoint earlier, TimePoint later) {
    return static_cast<int>(std::chrono::floor<std::chrono::days>(later - earlier).count());
}

}  // namespace engine
