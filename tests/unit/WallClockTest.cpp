// The wall clock: UTC times read and written as ISO 8601, and a clock moved to another instant
// that runs on from there.
#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <thread>

using engine::WallClock;

namespace {

TEST(WallClockTest, ReadsAndWritesUtcTimes) {
    struct Case {
        const char* text;
        const char* written;  // null: the text is refused
    };
    const Case cases[] = {
        {"2025-03-01T10:00:00Z", "2025-03-01T10:00:00.000Z"},
        {"2025-03-01T10:00:00.25Z", "2025-03-01T10:00:00.250Z"},
        {"2024-02-29", "2024-02-29T00:00:00.000Z"},  // a leap day, a date alone
        {"1999-12-31T23:59:59.999Z", "1999-12-31T23:59:59.999Z"},
        {"2025-02-29", nullptr},            // no such day
        {"2025-03-01T24:00:00Z", nullptr},  // no such hour
        {"2025-03-01T10:00:00", nullptr},   // no zone: local time is not accepted
        {"2025-03-01T10:00:00+01:00", nullptr},
        {"2025-3-1", nullptr},
        {"", nullptr},
        {"2025-03-01T10:00:00ZZ", nullptr},
    };
    for (const Case& c : cases) {
        auto parsed = WallClock::ParseIso8601(c.text);
        if (!c.written) {
            EXPECT_FALSE(parsed) << c.text;
            continue;
        }
        ASSERT_TRUE(parsed) << c.text << ": " << parsed.Error();
        EXPECT_EQ(WallClock::Iso8601(*parsed), c.written);
        EXPECT_EQ(*WallClock::ParseIso8601(WallClock::Iso8601(*parsed)), *parsed) << c.text;
    }
}

TEST(WallClockTest, CountsWholeDaysBetweenInstants) {
    auto at = [](const char* text) { return *WallClock::ParseIso8601(text); };
    EXPECT_EQ(WallClock::DaysBetween(at("2025-03-01T10:00:00Z"), at("2025-03-03T09:59:59Z")), 1);
    EXPECT_EQ(WallClock::DaysBetween(at("2025-03-01T10:00:00Z"), at("2025-03-03T10:00:00Z")), 2);
    EXPECT_EQ(WallClock::DaysBetween(at("2025-02-27T00:00:00Z"), at("2025-03-01T00:00:00Z")), 2);
    EXPECT_EQ(WallClock::DaysBetween(at("2025-03-03T00:00:00Z"), at("2025-03-01T12:00:00Z")), -2);
}

TEST(WallClockTest, AMovedClockRunsOnFromItsNewInstant) {
    auto start = *WallClock::ParseIso8601("2030-06-01T08:00:00Z");
    WallClock::StartAt(start);
    auto first = WallClock::Now();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto second = WallClock::Now();
    WallClock::UseSystemClock();
    EXPECT_GE(first, start);
    EXPECT_LT(first - start, std::chrono::seconds(1));
    EXPECT_GE(second - first, std::chrono::milliseconds(5));
    EXPECT_LT(WallClock::Now(), start);  // the system clock again (this test is not run in 2030)
}

}  // namespace
