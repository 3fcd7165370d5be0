// The one frame of every host, driven headless: the order of a frame's steps, the fixed frame
// rule, drawing only changed lists, when a host may sleep, and the end at quit.
#include "engine/host/FrameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CoreTestSupport.h"
#include "engine/audio/Mixer.h"
#include "engine/core/FrameTask.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/HeadlessAudio.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/DrawTarget.h"

using engine::FrameDriver;
namespace Input = engine::Input;

namespace {

constexpr int WIDTH = 80;
constexpr int HEIGHT = 120;

class FrameDriverTest : public ::testing::Test {
protected:
    FrameDriverTest() {
        Input::Reset();
        coretest::Journal().clear();
        probe = world.CreateObject("probe")->AddComponent<coretest::Probe>();
    }
    ~FrameDriverTest() override { Input::Reset(); }

    FrameDriver MakeDriver(FrameDriver::Hooks hooks = {}) {
        if (!hooks.buildDrawList) hooks.buildDrawList = [this] { return List(); };
        return FrameDriver(world, platform, screen, audio, std::move(hooks));
    }
    engine::DrawList List() const {
        engine::DrawList list;
        list.width = WIDTH;
        list.height = HEIGHT;
        engine::DrawCommand box;
        box.corners[1] = {boxWidth, 0};
        list.commands.push_back(box);
        return list;
    }
    engine::VoiceId PlaySeconds(double seconds) {
        engine::VoiceId id = mixer.CreateVoice();
        std::vector<float> samples(static_cast<size_t>(seconds * mixer.SampleRate()), 0.0f);
        mixer.SetClip(id, std::make_shared<const engine::AudioClip>(mixer.SampleRate(), 1, std::move(samples)));
        mixer.Play(id);
        return id;
    }
    static engine::FrameTask WaitFrames(int frames) {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    }

    engine::HeadlessPlatform platform{WIDTH, HEIGHT};
    engine::DrawTarget screen;
    engine::Mixer mixer;
    engine::HeadlessAudio audio{mixer};
    engine::World world;
    coretest::Probe* probe = nullptr;
    float boxWidth = 10;
};

TEST_F(FrameDriverTest, ScriptSecondsBecomeWholeFixedFrames) {
    const struct {
        double seconds;
        uint64_t frames;
    } cases[] = {{0.5, 30}, {0.3, 18}, {0.51, 31}, {1.0 / 60.0, 1}, {0.001, 1}, {0, 0}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(FrameDriver::FramesFor(c.seconds), c.frames) << c.seconds;

    FrameDriver driver = MakeDriver();
    EXPECT_EQ(driver.RunFixedFrames(FrameDriver::FramesFor(0.5)), 30u);
    EXPECT_EQ(engine::Time::FrameCount(), 30u);
    EXPECT_NEAR(engine::Time::UnscaledTime(), 0.5, 1e-9);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 1.0f / 60.0f);
}

// Events come in before Input starts its frame, so a key reported then is down in this
// frame's Update; the audio advances after the tick, by the frame's length.
TEST_F(FrameDriverTest, AFrameTakesEventsThenStartsInputThenTicksThenAdvancesTheAudio) {
    engine::VoiceId voice = PlaySeconds(1.0);
    int eventsTaken = 0;
    struct Seen {
        int eventsTaken;
        bool keyDown;
        double audioPosition;
    };
    std::vector<Seen> seen;
    probe->onUpdate = [&](coretest::Probe&) {
        seen.push_back({eventsTaken, Input::GetKeyDown("A"), mixer.Position(voice)});
    };
    FrameDriver::Hooks hooks;
    hooks.takeEvents = [&] {
        if (++eventsTaken == 2) Input::KeyDown("A");
    };
    FrameDriver driver = MakeDriver(hooks);
    driver.RunFixedFrames(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].eventsTaken, 1);
    EXPECT_FALSE(seen[0].keyDown);
    EXPECT_EQ(seen[0].audioPosition, 0.0);
    EXPECT_EQ(seen[1].eventsTaken, 2);
    EXPECT_TRUE(seen[1].keyDown);
    EXPECT_NEAR(seen[1].audioPosition, 1.0 / 60.0, 1e-4);
    EXPECT_FALSE(seen[2].keyDown);
    EXPECT_NEAR(seen[2].audioPosition, 2.0 / 60.0, 1e-4);
    EXPECT_NEAR(mixer.Position(voice), 3.0 / 60.0, 1e-4);
}

TEST_F(FrameDriverTest, ShowsOnlyListsThatChanged) {
    FrameDriver driver = MakeDriver();
    driver.RunFixedFrames(3);
    EXPECT_EQ(driver.GetStats().frames, 3u);
    EXPECT_EQ(driver.GetStats().draws, 1u);
    EXPECT_EQ(screen.Shown(), List());
    boxWidth = 20;
    driver.RunFixedFrames(2);
    EXPECT_EQ(driver.GetStats().draws, 2u);
    EXPECT_EQ(screen.Shown().commands.at(0).corners[1].x, 20);
}

TEST_F(FrameDriverTest, IdleOnlyWhenNothingChangesOrRuns) {
    FrameDriver driver = MakeDriver();
    driver.RunFixedFrames(1);
    EXPECT_FALSE(driver.Idle());  // the first list was new
    driver.RunFixedFrames(1);
    EXPECT_TRUE(driver.Idle());
    EXPECT_EQ(driver.SleepMilliseconds(), FrameDriver::IDLE_WAKE_MILLISECONDS);

    boxWidth = 30;
    driver.RunFixedFrames(1);
    EXPECT_FALSE(driver.Idle());  // changed in this frame
    driver.RunFixedFrames(1);
    EXPECT_TRUE(driver.Idle());

    engine::VoiceId voice = PlaySeconds(0.05);  // a sound plays for three frames
    driver.RunFixedFrames(2);
    EXPECT_FALSE(driver.Idle());
    driver.RunFixedFrames(1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_TRUE(driver.Idle());

    probe->StartTask(WaitFrames(3));  // a frame task runs
    driver.RunFixedFrames(2);
    EXPECT_FALSE(driver.Idle());
    driver.RunFixedFrames(3);
    EXPECT_TRUE(driver.Idle());

    probe->StartTask([]() -> engine::FrameTask { co_await engine::WaitSeconds{0.3f}; }());
    driver.RunFixedFrames(1);
    EXPECT_TRUE(driver.Idle()) << "a task due in 0.3 s lets the host sleep until then";
    EXPECT_NEAR(driver.SleepMilliseconds(), 284, 1);

    Input::MouseButtonDown(0, {5, 5});  // a button is held
    driver.RunFixedFrames(2);
    EXPECT_FALSE(driver.Idle());
    Input::MouseButtonUp(0, {5, 5});
    driver.RunFixedFrames(1);
    EXPECT_TRUE(driver.Idle());
}

// The frame in which the app asks to quit is the last; the world hears of the quit once.
TEST_F(FrameDriverTest, QuitEndsTheFramesAndTellsTheWorldOnce) {
    probe->onUpdate = [](coretest::Probe&) {
        if (engine::Time::FrameCount() == 3) engine::Platform::Current()->Quit();
    };
    FrameDriver driver = MakeDriver();
    EXPECT_TRUE(driver.Running());
    EXPECT_EQ(driver.RunFixedFrames(10), 3u);
    EXPECT_FALSE(driver.Running());
    EXPECT_FALSE(driver.Frame(FrameDriver::FIXED_FRAME_SECONDS));
    EXPECT_EQ(driver.RunFixedFrames(5), 0u);
    EXPECT_EQ(engine::Time::FrameCount(), 3u);
    EXPECT_TRUE(world.IsQuitting());
    auto journal = coretest::JournalOf("probe");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnApplicationQuit"), 1);
    EXPECT_EQ(journal.back(), "OnApplicationQuit");
}

TEST_F(FrameDriverTest, PauseIsToldOnceForEachChange) {
    FrameDriver driver = MakeDriver();
    driver.SetPaused(true);
    driver.SetPaused(true);
    driver.SetPaused(false);
    driver.SetPaused(false);
    auto journal = coretest::JournalOf("probe");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnApplicationPause"), 2);
}

}  // namespace

// A scene activated at the end of a frame has not run Start yet: the screen keeps the picture
// it had until the next frame, which shows the new scene with what Start put there.
TEST_F(FrameDriverTest, ASceneIsFirstShownOnceItsComponentsHaveStarted) {
    world.SetSceneProvider([](std::string_view name) {
        auto scene = std::make_unique<engine::Scene>(std::string(name));
        scene->CreateObject("newcomer")->AddComponent<coretest::Probe>();
        return scene;
    });
    FrameDriver::Hooks hooks;
    hooks.buildDrawList = [this] {
        engine::DrawList list = List();
        // The list tells how many Start calls the newcomer has had.
        auto entries = coretest::JournalOf("newcomer");
        list.commands.at(0).corners[1].y = static_cast<float>(std::count(entries.begin(), entries.end(), "Start"));
        list.commands.at(0).corners[2].y = world.ActiveScene().Name() == "Next" ? 1.0f : 0.0f;
        return list;
    };
    FrameDriver driver = MakeDriver(hooks);
    driver.RunFixedFrames(1);
    world.LoadScene("Next");
    driver.RunFixedFrames(1);
    EXPECT_EQ(world.ActiveScene().Name(), "Next");
    EXPECT_EQ(screen.Shown().commands.at(0).corners[2].y, 0.0f) << "the old picture stays";
    EXPECT_FALSE(driver.Idle());
    EXPECT_TRUE(driver.FrameDueAtOnce()) << "the next frame comes at once";
    driver.RunFixedFrames(1);
    EXPECT_EQ(screen.Shown().commands.at(0).corners[2].y, 1.0f);
    EXPECT_EQ(screen.Shown().commands.at(0).corners[1].y, 1.0f) << "shown after Start";
    EXPECT_FALSE(driver.FrameDueAtOnce());
    EXPECT_EQ(driver.GetStats().draws, 2u);
}

// While a scene loads in the background behind an unchanged picture, its frames need not wait
// for the display; a frame that shows something new is paced as usual.
TEST_F(FrameDriverTest, FramesFollowAtOnceWhileASceneLoadsUnseen) {
    world.SetSceneProvider([](std::string_view name) { return std::make_unique<engine::Scene>(std::string(name)); });
    FrameDriver driver = MakeDriver();
    driver.RunFixedFrames(1);
    EXPECT_FALSE(driver.FrameDueAtOnce());
    auto load = world.LoadSceneAsync("Next");
    load->allowSceneActivation = false;
    driver.RunFixedFrames(2);
    EXPECT_TRUE(driver.FrameDueAtOnce());
    boxWidth = 30;
    driver.RunFixedFrames(1);
    EXPECT_FALSE(driver.FrameDueAtOnce());
    load->allowSceneActivation = true;
    driver.RunFixedFrames(1);
    EXPECT_EQ(world.ActiveScene().Name(), "Next");
    driver.RunFixedFrames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(driver.FrameDueAtOnce());
}
