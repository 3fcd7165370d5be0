// Frame tasks: when each step runs, what each wait waits for, and what stops a task.
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/FrameTask.h"

using namespace engine;
using coretest::Probe;
using Frames = std::vector<uint64_t>;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs forever, noting the frame of every step.
FrameTask Steps(Frames* frames) {
    for (;;) {
        frames->push_back(Time::FrameCount());
        co_await NextFrame{};
    }
}

// Waits once; notes the frame before and after the wait.
template <class Wait>
FrameTask WaitOnce(Wait wait, Frames* frames) {
    frames->push_back(Time::FrameCount());
    co_await wait;
    frames->push_back(Time::FrameCount());
}

// Counts the destruction of the task's frame (its locals go away with it).
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

FrameTask GuardedSteps(int* destroyed, Frames* frames) {
    Guard guard{destroyed};
    for (;;) {
        frames->push_back(Time::FrameCount());
        co_await NextFrame{};
    }
}

class FrameTaskTest : public coretest::CoreTest {
protected:
    Probe* Host(const char* name, GameObject* parent = nullptr) {
        return world.CreateObject(name, parent)->AddComponent<Probe>();
    }
};

TEST_F(FrameTaskTest, TheFirstStepRunsInsideStartTaskAndLaterStepsOncePerFrame) {
    Probe* host = Host("Host");
    Frames frames;
    TaskHandle handle = host->StartTask(Steps(&frames));
    EXPECT_EQ(frames, (Frames{0}));
    EXPECT_TRUE(handle.IsRunning());
    Tick(3);
    EXPECT_EQ(frames, (Frames{0, 1, 2, 3}));

    // Started inside Update, a task has taken its first step there and must not step again in
    // the same frame, although the tasks are stepped after Update.
    Frames inUpdate;
    Frames firstStep;
    host->onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        self.StartTask(Steps(&inUpdate));
        firstStep = inUpdate;
    };
    Tick(3);
    EXPECT_EQ(firstStep, (Frames{4}));
    EXPECT_EQ(inUpdate, (Frames{4, 5, 6}));
}

// Each case starts one wait (before the first frame, or inside Update of a given frame) and
// names the frame at which the task goes on.
TEST_F(FrameTaskTest, EachWaitResumesAtTheRightFrameAndNeverInTheFrameItBegan) {
    using Make = std::function<FrameTask(Frames*)>;
    auto next = [](Frames* f) { return WaitOnce(NextFrame{}, f); };
    auto seconds = [](float s) { return Make([s](Frames* f) { return WaitOnce(WaitSeconds{s}, f); }); };
    auto unscaled = [](float s) { return Make([s](Frames* f) { return WaitOnce(WaitSecondsUnscaled{s}, f); }); };
    struct Case {
        const char* what;
        Make make;
        float timeScale;
        uint64_t startFrame;   // 0: before the first frame; else inside Update of that frame
        uint64_t resumeFrame;  // 0: never (within the frames run)
    };
    const std::vector<Case> cases = {
        {"next frame, from outside a frame", next, 1, 0, 1},
        {"next frame, from Update", next, 1, 3, 4},
        {"0 s, from Update", seconds(0), 1, 3, 4},
        {"0 s unscaled, from Update", unscaled(0), 1, 3, 4},
        {"negative seconds", seconds(-1), 1, 3, 4},
        {"0.5 s from the start", seconds(0.5f), 1, 0, 30},
        {"0.5 s from frame 10", seconds(0.5f), 1, 10, 40},
        {"0.3 s, not exact as a float", seconds(0.3f), 1, 0, 18},
        {"0.5 s at half speed", seconds(0.5f), 0.5f, 0, 60},
        {"0.5 s at double speed", seconds(0.5f), 2, 0, 15},
        {"game time stopped", seconds(0.1f), 0, 0, 0},
        {"unscaled while game time is stopped", unscaled(0.1f), 0, 0, 6},
        {"next frame while game time is stopped", next, 0, 0, 1},
    };
    for (const Case& c : cases) {
        World w;
        Time::SetTimeScale(c.timeScale);
        Frames frames;
        Probe* host = w.CreateObject("Host")->AddComponent<Probe>();
        if (c.startFrame == 0) {
            host->StartTask(c.make(&frames));
        } else {
            host->onUpdate = [&](Probe& self) {
                if (Time::FrameCount() == c.startFrame) self.StartTask(c.make(&frames));
            };
        }
        for (int i = 0; i < 120; ++i) w.Tick(kFrame);
        Frames expected{c.startFrame};
        if (c.resumeFrame != 0) expected.push_back(c.resumeFrame);
        EXPECT_EQ(frames, expected) << c.what;
    }
}

TEST_F(FrameTaskTest, StoppingThroughTheHandleEndsTheTaskAndDestroysItsFrame) {
    Probe* host = Host("Host");
    int destroyed = 0;
    Frames frames;
    TaskHandle handle = host->StartTask(GuardedSteps(&destroyed, &frames));
    Tick(2);
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(destroyed, 1);
    handle.Stop();
    host->StopTask(handle);
    TaskHandle().Stop();
    EXPECT_FALSE(TaskHandle().IsRunning());
    Tick(3);
    EXPECT_EQ(frames, (Frames{0, 1, 2}));
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);

    // StopAllTasks ends every task of that component only.
    Frames mine, theirs;
    host->StartTask(Steps(&mine));
    host->StartTask(Steps(&mine));
    Host("Other")->StartTask(Steps(&theirs));
    host->StopAllTasks();
    Tick(2);
    EXPECT_EQ(mine.size(), 2u);
    EXPECT_EQ(theirs.size(), 3u);
}

// Every scheduler numbers its tasks from 1, so a handle that asked whichever scheduler is current
// would stop, or report on, another world's task with the same number.
TEST_F(FrameTaskTest, AHandleReachesTheSchedulerThatStartedItsTaskOrNothing) {
    auto startIn = [](World& w, Frames* frames) {
        return w.CreateObject("Host")->AddComponent<Probe>()->StartTask(Steps(frames));
    };
    Frames mine, theirs;
    TaskHandle mineHandle = startIn(world, &mine);
    {
        World other;
        TaskHandle theirsHandle = startIn(other, &theirs);
        ASSERT_EQ(theirsHandle.Id(), mineHandle.Id());
        mineHandle.Stop();  // while the other world is current
        EXPECT_FALSE(mineHandle.IsRunning());
        EXPECT_TRUE(theirsHandle.IsRunning());
        EXPECT_EQ(other.Tasks().RunningCount(), 1u);
        EXPECT_EQ(world.Tasks().RunningCount(), 0u);
    }

    TaskHandle stale;
    {
        World gone;
        stale = startIn(gone, &theirs);
    }
    World next;
    Frames live;
    TaskHandle liveHandle = startIn(next, &live);
    ASSERT_EQ(liveHandle.Id(), stale.Id());
    EXPECT_FALSE(stale.IsRunning()) << "its world is gone";
    stale.Stop();
    EXPECT_TRUE(liveHandle.IsRunning());
    next.Tick(kFrame);
    EXPECT_EQ(live.size(), 2u);
}

TEST_F(FrameTaskTest, ATaskEndsWhenItsFunctionReturns) {
    Probe* host = Host("Host");
    Frames frames;
    TaskHandle handle = host->StartTask(WaitOnce(NextFrame{}, &frames));
    EXPECT_TRUE(handle.IsRunning());
    Tick(3);
    EXPECT_EQ(frames, (Frames{0, 1}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

// The task runs on the child C of parent P. Deactivation stops it at once and reactivation does
// not bring it back; destruction stops it at the end of the frame.
TEST_F(FrameTaskTest, DeactivatingOrDestroyingTheOwnerStopsTheTaskForGood) {
    struct Case {
        const char* what;
        std::function<void(World&, GameObject& parent, GameObject& child)> action;
        std::function<void(GameObject& parent, GameObject& child)> undo;
        Frames expected;
    };
    const std::vector<Case> cases = {
        {"deactivate the object",
         [](World&, GameObject&, GameObject& c) { c.SetActive(false); },
         [](GameObject&, GameObject& c) { c.SetActive(true); },
         {0, 1, 2}},
        {"deactivate the parent",
         [](World&, GameObject& p, GameObject&) { p.SetActive(false); },
         [](GameObject& p, GameObject&) { p.SetActive(true); },
         {0, 1, 2}},
        {"move under an inactive object",
         [](World& w, GameObject&, GameObject& c) {
             GameObject* idle = w.CreateObject("Idle");
             idle->SetActive(false);
             c.SetParent(idle);
         },
         [](GameObject& p, GameObject& c) { c.SetParent(&p); },
         {0, 1, 2}},
        {"destroy the object", [](World& w, GameObject&, GameObject& c) { w.Destroy(&c); }, nullptr, {0, 1, 2, 3}},
        {"destroy the parent", [](World& w, GameObject& p, GameObject&) { w.Destroy(&p); }, nullptr, {0, 1, 2, 3}},
        {"destroy the component",
         [](World& w, GameObject&, GameObject& c) { w.Destroy(c.GetComponent<Probe>()); },
         nullptr,
         {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        World w;
        GameObject* parent = w.CreateObject("P");
        GameObject* child = w.CreateObject("C", parent);
        Probe* host = child->AddComponent<Probe>();
        int destroyed = 0;
        Frames frames;
        TaskHandle handle = host->StartTask(GuardedSteps(&destroyed, &frames));
        w.Tick(kFrame);
        w.Tick(kFrame);
        c.action(w, *parent, *child);
        w.Tick(kFrame);
        if (c.undo) c.undo(*parent, *child);
        for (int i = 0; i < 3; ++i) w.Tick(kFrame);
        EXPECT_EQ(frames, c.expected) << c.what;
        EXPECT_FALSE(handle.IsRunning()) << c.what;
        EXPECT_EQ(destroyed, 1) << c.what;
    }
}

TEST_F(FrameTaskTest, ATaskMayStopItselfOrDeactivateItsOwnObject) {
    struct Stopper {
        static FrameTask ThroughHandle(TaskHandle* handle, Frames* frames) {
            for (;;) {
                frames->push_back(Time::FrameCount());
                if (frames->size() == 2) handle->Stop();
                co_await NextFrame{};
            }
        }
        static FrameTask ByDeactivating(GameObject* self, Frames* frames) {
            for (;;) {
                frames->push_back(Time::FrameCount());
                if (frames->size() == 2) self->SetActive(false);
                co_await NextFrame{};
            }
        }
    };
    Probe* host = Host("A");
    TaskHandle handle;
    Frames first;
    handle = host->StartTask(Stopper::ThroughHandle(&handle, &first));
    Probe* other = Host("B");
    Frames second;
    other->StartTask(Stopper::ByDeactivating(other->GetGameObject(), &second));
    Tick(4);
    EXPECT_EQ(first, (Frames{0, 1}));
    EXPECT_EQ(second, (Frames{0, 1}));
    EXPECT_EQ(world.Tasks().RunningCount(), 0u);
}

TEST_F(FrameTaskTest, AStartOnAnInactiveObjectIsRefusedWithAWarning) {
    Probe* host = Host("Sleeping");
    host->GetGameObject()->SetActive(false);
    Frames frames;
    TaskHandle handle = host->StartTask(Steps(&frames));
    Tick(2);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "'Sleeping'"));
}

TEST_F(FrameTaskTest, ATaskOnASurvivingObjectGoesOnAcrossASceneChange) {
    world.SetSceneProvider([](std::string_view name) { return std::make_unique<Scene>(std::string(name)); });
    Probe* survivor = Host("Survivor");
    world.DontDestroyOnLoad(survivor->GetGameObject());
    Probe* local = Host("Local");
    int localDestroyed = 0;
    Frames kept, dropped;
    survivor->StartTask(Steps(&kept));
    local->StartTask(GuardedSteps(&localDestroyed, &dropped));
    Tick();
    world.LoadScene("Next");
    Tick(3);
    EXPECT_EQ(world.ActiveScene().Name(), "Next");
    EXPECT_EQ(kept, (Frames{0, 1, 2, 3, 4}));
    EXPECT_EQ(dropped, (Frames{0, 1, 2}));
    EXPECT_EQ(localDestroyed, 1);
}

TEST_F(FrameTaskTest, ATaskCanStartAnotherWhoseFirstStepRunsAtOnce) {
    struct Nested {
        static FrameTask Outer(Probe* host, Frames* outer, Frames* inner) {
            outer->push_back(Time::FrameCount());
            co_await NextFrame{};
            outer->push_back(Time::FrameCount());
            host->StartTask(Steps(inner));
            outer->push_back(inner->empty() ? 0 : inner->back());  // the inner step already ran
            co_await NextFrame{};
            outer->push_back(Time::FrameCount());
        }
    };
    Probe* host = Host("Host");
    Frames outer, inner;
    host->StartTask(Nested::Outer(host, &outer, &inner));
    Tick(4);
    EXPECT_EQ(outer, (Frames{0, 1, 1, 2}));
    EXPECT_EQ(inner, (Frames{1, 2, 3, 4}));
}

// An exception escaping a task gives one error line with the owner's type and object name; the
// task ends and the frame goes on for everything else.
TEST_F(FrameTaskTest, AnExceptionInATaskIsLoggedAndTheFrameGoesOn) {
    struct Faulty {
        static FrameTask Throw(bool atOnce, bool standard) {
            if (!atOnce) co_await NextFrame{};
            if (standard) throw std::runtime_error("task boom");
            throw 7;
        }
    };
    struct Case {
        bool atOnce;
        bool standard;
        const char* message;
    };
    for (const Case& c :
         {Case{true, true, "task boom"}, Case{false, true, "task boom"}, Case{false, false, "unknown exception"}}) {
        World w;
        log.Clear();
        coretest::Journal().clear();
        Probe* runner = w.CreateObject("Runner")->AddComponent<Probe>();
        Probe* bystander = w.CreateObject("Bystander")->AddComponent<Probe>();
        Frames frames;
        TaskHandle faulty = runner->StartTask(Faulty::Throw(c.atOnce, c.standard));
        bystander->StartTask(Steps(&frames));
        for (int i = 0; i < 3; ++i) w.Tick(kFrame);
        EXPECT_FALSE(faulty.IsRunning());
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.message;
        const std::string& line = log.Entries().back().text;
        EXPECT_NE(line.find("Probe"), std::string::npos) << line;
        EXPECT_NE(line.find("'Runner'"), std::string::npos) << line;
        EXPECT_NE(line.find(c.message), std::string::npos) << line;
        EXPECT_EQ(frames, (Frames{0, 1, 2, 3}));
        EXPECT_EQ(coretest::JournalOf("Runner").back(), "LateUpdate");
    }
}

}  // namespace

namespace {

TEST_F(FrameTaskTest, TheSchedulerTellsHowLongItsTasksMayWaitWithoutFrames) {
    Frames frames;
    EXPECT_EQ(world.Tasks().SecondsUntilNextResume(), std::numeric_limits<double>::infinity());
    TaskHandle timed = Host("Timed")->StartTask(WaitOnce(WaitSeconds{2}, &frames));
    EXPECT_NEAR(world.Tasks().SecondsUntilNextResume(), 2.0, 1e-5);
    Time::SetTimeScale(0.5f);
    EXPECT_NEAR(world.Tasks().SecondsUntilNextResume(), 4.0, 1e-5);  // a slower clock waits longer
    Time::SetTimeScale(0);
    EXPECT_EQ(world.Tasks().SecondsUntilNextResume(), std::numeric_limits<double>::infinity());
    Time::SetTimeScale(1);
    TaskHandle everyFrame = Host("EveryFrame")->StartTask(Steps(&frames));
    EXPECT_EQ(world.Tasks().SecondsUntilNextResume(), 0.0);
    everyFrame.Stop();
    timed.Stop();
    EXPECT_EQ(world.Tasks().SecondsUntilNextResume(), std::numeric_limits<double>::infinity());
}

// A condition wait is checked at every frame that runs, resumes at the first frame after the
// condition stops holding, and asks for no frames while it holds: a host may sleep meanwhile.
TEST_F(FrameTaskTest, AConditionWaitAsksForNoFramesWhileItHolds) {
    bool waiting = true;
    int checks = 0;
    auto condition = [&] {
        ++checks;
        return waiting;
    };
    Frames frames;
    Host("Waiter")->StartTask(WaitOnce(WaitWhile{condition}, &frames));
    EXPECT_EQ(world.Tasks().SecondsUntilNextResume(), std::numeric_limits<double>::infinity());
    for (int i = 0; i < 3; ++i) world.Tick(kFrame);
    EXPECT_EQ(frames, Frames{0}) << "still waiting";
    EXPECT_GE(checks, 4) << "checked when it began and at every frame";
    waiting = false;
    EXPECT_EQ(world.Tasks().SecondsUntilNextResume(), 0.0) << "the next frame is due at once";
    world.Tick(kFrame);
    EXPECT_EQ(frames, (Frames{0, 4}));
    EXPECT_EQ(world.Tasks().SecondsUntilNextResume(), std::numeric_limits<double>::infinity());

    Frames already;
    Host("NoWait")->StartTask(WaitOnce(WaitWhile{[] { return false; }}, &already));
    EXPECT_EQ(already, (Frames{4, 4})) << "a condition that does not hold does not wait";
}

}  // namespace
