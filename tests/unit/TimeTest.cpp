// The frame clock.
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"

using namespace engine;

namespace {

TEST(TimeTest, EachFrameAdvancesGameTimeByTheScaledLengthAndUnscaledTimeByTheRealOne) {
    struct Frame {
        float timeScale;  // set before the frame
        double length;
        float delta, unscaledDelta;
        double gameTime, unscaledTime;
    };
    const Frame frames[] = {
        {1, 0.1, 0.1f, 0.1f, 0.1, 0.1},    {0.5f, 0.2, 0.1f, 0.2f, 0.2, 0.3},
        {0, 0.1, 0, 0.1f, 0.2, 0.4},   // a stopped clock
        {-3, 0.1, 0, 0.1f, 0.2, 0.5},  // a negative scale counts as 0
        {2, -0.1, 0, 0, 0.2, 0.5},     // a negative length counts as 0
        {2, 0.25, 0.5f, 0.25f, 0.7, 0.75},
    };
    Time::Reset();
    uint64_t count = 0;
    for (const Frame& f : frames) {
        Time::SetTimeScale(f.timeScale);
        Time::BeginFrame(f.length);
        ++count;
        EXPECT_FLOAT_EQ(Time::DeltaTime(), f.delta) << count;
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), f.unscaledDelta) << count;
        EXPECT_NEAR(Time::GameTime(), f.gameTime, 1e-12) << count;
        EXPECT_NEAR(Time::UnscaledTime(), f.unscaledTime, 1e-12) << count;
        EXPECT_EQ(Time::FrameCount(), count);
    }
    EXPECT_EQ(Time::TimeScale(), 2);
    Time::Reset();
    EXPECT_EQ(Time::FrameCount(), 0u);
    EXPECT_EQ(Time::GameTime(), 0);
    EXPECT_EQ(Time::UnscaledTime(), 0);
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_GE(Time::RealtimeSinceStartup(), 0);
}

TEST(TimeTest, ANewWorldStartsTheClockAfresh) {
    Time::BeginFrame(1);
    Time::SetTimeScale(0);
    World world;
    EXPECT_EQ(Time::FrameCount(), 0u);
    EXPECT_EQ(Time::TimeScale(), 1);
}

}  // namespace
