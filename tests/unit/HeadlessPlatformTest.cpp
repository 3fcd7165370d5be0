// The platform without SDL: fixed screen, services recorded.
#include "engine/platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(HeadlessPlatformTest, RecordsWhatWasAskedAndCapturesNothing) {
    engine::LogCapture log;
    engine::HeadlessPlatform platform(320, 480);
    EXPECT_EQ(platform.ScreenWidth(), 320);
    EXPECT_EQ(platform.ScreenHeight(), 480);

    EXPECT_TRUE(platform.OpenURL("https://example.org/"));
    EXPECT_FALSE(platform.OpenURL("file:///etc/passwd"));
    EXPECT_EQ(platform.OpenedUrls(), std::vector<std::string>{"https://example.org/"});

    EXPECT_FALSE(platform.CaptureScreenshot("shot.png"));
    EXPECT_TRUE(platform.Screenshots().empty());
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "run offscreen for screenshots"));

    platform.SetSleepTimeout(engine::Platform::NEVER_SLEEP);
    EXPECT_EQ(platform.SleepTimeout(), engine::Platform::NEVER_SLEEP);
    platform.MoveTaskToBack();
    EXPECT_EQ(platform.BackgroundRequests(), 1);
    EXPECT_FALSE(platform.QuitRequested());
    platform.Quit();
    EXPECT_TRUE(platform.QuitRequested());

    platform.SetScreenSize(0, -5);
    EXPECT_EQ(platform.ScreenWidth(), 1);
    EXPECT_EQ(platform.ScreenHeight(), 1);
}

}  // namespace
