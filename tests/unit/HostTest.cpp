// The hosts: their screens by mode, and the same frames, draws, sleeps and end in the headless
// host and the offscreen SDL host for the same scene and input.
#include "engine/host/Host.h"

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/audio/Mixer.h"
#include "engine/host/FrameDriver.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawTarget.h"
#include "engine/render/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using engine::HostSettings;
using Mode = engine::HostSettings::Mode;

namespace {

HostSettings Settings(Mode mode, int width, int height) {
    HostSettings settings;
    settings.mode = mode;
    settings.width = width;
    settings.height = height;
    return settings;
}

TEST(HostTest, ASizeOfZeroIsTheModesDefault) {
    const struct {
        Mode mode;
        int width, height;
        int expectedWidth, expectedHeight;
    } cases[] = {
        {Mode::Window, 0, 0, HostSettings::DEFAULT_WINDOW_WIDTH, HostSettings::DEFAULT_WINDOW_HEIGHT},
        {Mode::Headless, 0, 0, engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT},
        {Mode::Offscreen, 0, 0, engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT},
        {Mode::Headless, 320, 480, 320, 480},
        {Mode::Window, 320, 480, 320, 480},
    };
    for (const auto& c : cases) {
        HostSettings settings = Settings(c.mode, c.width, c.height);
        EXPECT_EQ(settings.Width(), c.expectedWidth) << static_cast<int>(c.mode) << " " << c.width;
        EXPECT_EQ(settings.Height(), c.expectedHeight) << static_cast<int>(c.mode) << " " << c.width;
    }
    EXPECT_EQ(engine::Screen::DEFAULT_WIDTH, 1080);
    EXPECT_EQ(engine::Screen::DEFAULT_HEIGHT, 1920);
}

TEST(HostTest, FixedFrameHostsRunOnTheDefaultScreenUnlessASizeIsGiven) {
    for (Mode mode : {Mode::Headless, Mode::Offscreen}) {
        for (int width : {0, 320}) {
            engine::World world;
            engine::Mixer mixer;
            auto host = engine::MakeHost(Settings(mode, width, width * 3 / 2), world, mixer);
            EXPECT_EQ(host->GetPlatform().ScreenWidth(), width ? 320 : 1080) << static_cast<int>(mode);
            EXPECT_EQ(host->GetPlatform().ScreenHeight(), width ? 480 : 1920) << static_cast<int>(mode);
        }
    }
}

// What a frame's Update sees of the frames before it.
struct Seen {
    uint64_t frame;
    uint64_t draws;
    bool idle;
    bool operator==(const Seen&) const = default;
};

struct Trace {
    std::vector<Seen> seen;
    uint64_t frames = 0;
    int quits = 0;
    engine::DrawList shown;
};

// A canvas with one image whose colour changes at frames 3 and 4, a button held over frames
// 6 to 8, a task that waits 0.11 s from frame 10, and a quit at frame 16 of 30 asked for.
Trace RunScene(Mode mode) {
    engine::Input::Reset();
    coretest::Journal().clear();
    engine::World world;
    engine::Mixer mixer;
    auto host = engine::MakeHost(Settings(mode, 90, 160), world, mixer);
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->SetReferenceResolution({90, 160});
    engine::GameObject* box = world.CreateObject("Box", canvas);
    box->AddComponent<engine::RectTransform>()->SetSizeDelta({40, 20});
    auto* image = box->AddComponent<engine::Image>();
    auto* probe = world.CreateObject("probe")->AddComponent<coretest::Probe>();

    Trace run;
    const engine::FrameDriver& driver = host->Driver();
    probe->onUpdate = [&](coretest::Probe& self) {
        uint64_t frame = engine::Time::FrameCount();
        run.seen.push_back({frame, driver.GetStats().draws, driver.Idle()});
        if (frame == 3 || frame == 4) image->SetColor(engine::Color(0.1f * static_cast<float>(frame), 0, 0, 1));
        if (frame == 5) engine::Input::MouseButtonDown(0, {45, 80});
        if (frame == 8) engine::Input::MouseButtonUp(0, {45, 80});
        if (frame == 10) self.StartTask([]() -> engine::FrameTask { co_await engine::WaitSeconds{0.11f}; }());
        if (frame == 16) host->GetPlatform().Quit();
    };
    host->RunFrames(30);
    run.frames = driver.GetStats().frames;
    auto journal = coretest::JournalOf("probe");
    run.quits = static_cast<int>(std::count(journal.begin(), journal.end(), "OnApplicationQuit"));
    run.shown = driver.Screen().Shown();
    engine::Input::Reset();
    return run;
}

TEST(HostTest, BothHostsRunTheSameFramesAndEndTheSameWay) {
    Trace headless = RunScene(Mode::Headless);
    Trace offscreen = RunScene(Mode::Offscreen);
    EXPECT_EQ(headless.seen, offscreen.seen);
    EXPECT_EQ(headless.shown, offscreen.shown);
    for (const Trace* run : {&headless, &offscreen}) {
        EXPECT_EQ(run->frames, 16u);
        EXPECT_EQ(run->quits, 1);
        ASSERT_EQ(run->seen.size(), 16u);
        // Drawn at frames 1, 3 and 4; awake while the list changes, the button is held and
        // the task is within two frames of its end.
        EXPECT_EQ(run->seen.back().draws, 3u);
        std::string idle;
        for (const Seen& s : run->seen) idle += s.idle ? 'z' : '.';
        EXPECT_EQ(idle, "..z..z...zzzzzz.");
        ASSERT_EQ(run->shown.commands.size(), 1u);
        EXPECT_FLOAT_EQ(run->shown.commands[0].color.r, 0.4f);
    }
}

}  // namespace
