// What a session keeps for the state dump (log lines, analytics events, opened addresses,
// screenshots) stays bounded however long it runs: the latest ones are kept, oldest first.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "sdk/analytics/InMemoryAnalyticsClient.h"

namespace {

TEST(BoundedRecordsTest, TheLogKeepsItsLatestLines) {
    // Keeps the flood of lines off the test's output; the capture still receives them.
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    const size_t extra = 25;
    for (size_t i = 0; i < engine::LogCapture::MAX_ENTRIES + extra; ++i) engine::Log::Info("line " + std::to_string(i));
    engine::Log::Warning("the latest");
    // The switch is shared by the whole process, so it goes back on before the first ASSERT, which
    // could leave the test early.
    engine::Log::SetConsoleEnabled(true);
    ASSERT_EQ(log.Entries().size(), engine::LogCapture::MAX_ENTRIES);
    EXPECT_EQ(log.Dropped(), extra + 1);
    EXPECT_EQ(log.Entries().front().text, "line " + std::to_string(extra + 1));
    EXPECT_EQ(log.Entries().back().text, "the latest");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the latest"));
}

TEST(BoundedRecordsTest, AnalyticsKeepTheirLatestEvents) {
    InMemoryAnalyticsClient client;
    client.RegisterSuperProperty("language", "German");
    const size_t total = InMemoryAnalyticsClient::MAX_RECORDED + 40;
    for (size_t i = 0; i < total; ++i) {
        // Starting the same timer on each pass must add no record of its own; otherwise the oldest
        // event kept would not be number 40.
        client.StartTimedEvent("session");
        client.Track("tap", {{"n", std::to_string(i)}});
    }
    const auto& events = client.Recorded();
    ASSERT_EQ(events.size(), InMemoryAnalyticsClient::MAX_RECORDED);
    EXPECT_EQ(events.front().properties.at("n"), "40");
    EXPECT_EQ(events.back().properties.at("n"), std::to_string(total - 1));
    // Registered once before the loop, the property still reaches the last event.
    EXPECT_EQ(events.back().properties.at("language"), "German");
}

TEST(BoundedRecordsTest, ThePlatformRemembersItsLatestAddresses) {
    engine::HeadlessPlatform platform;
    const size_t total = engine::Platform::MAX_REMEMBERED + 7;
    // Opening goes on succeeding past the limit; only the oldest addresses, 0 to 6, are forgotten.
    for (size_t i = 0; i < total; ++i) EXPECT_TRUE(platform.OpenURL("https://example.org/" + std::to_string(i)));
    ASSERT_EQ(platform.OpenedUrls().size(), engine::Platform::MAX_REMEMBERED);
    EXPECT_EQ(platform.OpenedUrls().front(), "https://example.org/7");
    EXPECT_EQ(platform.OpenedUrls().back(), "https://example.org/" + std::to_string(total - 1));
}

}  // namespace
