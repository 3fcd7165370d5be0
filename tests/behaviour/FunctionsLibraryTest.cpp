#include "app/common/FunctionsLibrary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

using engine::Color;
using engine::FrameTask;
using engine::TaskHandle;
using engine::Vec2;
using engine::Vec3;

namespace {

// A 3 × 2 RGBA PNG; pixel (x, y) is (40x, 80y, 200, 255).
constexpr std::string_view PNG_3X2 =
    "iVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAYAAACddGYaAAAAG0lEQVR42mNgYDjxXwOIA4CYgSEAyAHiACAGAJEVDIuoDCQZAAAAAElF"
    "TkSuQmCC";

// Frames of a quarter second keep every progress value exact in binary floating point.
constexpr double QUARTER = 0.25;

class TaskHost : public engine::Component {
    SORVANE_COMPONENT(TaskHost)
};

// Starts a delayed call from inside its first Update and notes the count right after.
class Starter : public engine::Component {
    SORVANE_COMPONENT(Starter)
public:
    void Update() override {
        if (started) return;
        started = true;
        StartTask(FunctionsLibrary::CallWithDelay(action, 0));
        callsAfterStart = *counter;
    }
    std::function<void()> action;
    int* counter = nullptr;
    int callsAfterStart = -1;
    bool started = false;
};

class FunctionsLibraryTest : public ::testing::Test {
protected:
    FunctionsLibraryTest() {
        engine::Log::SetConsoleEnabled(false);
        host = world.CreateObject("Host")->AddComponent<TaskHost>();
    }
    ~FunctionsLibraryTest() override { engine::Log::SetConsoleEnabled(true); }

    // One frame first, so that a task started now sees a frame delta of `dt`.
    void BeginWithFrames(double dt) {
        frame = dt;
        world.Tick(frame);
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(frame);
    }
    TaskHandle Start(FrameTask task) { return host->StartTask(std::move(task)); }

    template <class T>
    T* Make(const std::string& name) {
        return world.CreateObject(name)->AddComponent<T>();
    }

    // The value after the task's start and after each of `frames` frames, and the first
    // frame after which the task no longer runs (-1: it still runs at the end).
    struct Trace {
        std::vector<float> values;
        int endedAfter = -1;
    };
    Trace Run(FrameTask task, int frames, const std::function<float()>& read) {
        Trace trace;
        TaskHandle handle = Start(std::move(task));
        trace.values.push_back(read());
        if (!handle.IsRunning()) trace.endedAfter = 0;
        for (int i = 1; i <= frames; ++i) {
            Tick();
            trace.values.push_back(read());
            if (trace.endedAfter < 0 && !handle.IsRunning()) trace.endedAfter = i;
        }
        return trace;
    }

    engine::World world;
    engine::LogCapture log;
    TaskHost* host = nullptr;
    double frame = 1.0 / 60.0;
};

// ---- CallWithDelay ----

TEST_F(FunctionsLibraryTest, CallWithDelayOfZeroOrLessCallsAtTheNextFrameNeverInsideTheStart) {
    for (float delay : {0.0f, -1.0f}) {
        SCOPED_TRACE(delay);
        int calls = 0;
        TaskHandle handle = Start(FunctionsLibrary::CallWithDelay([&] { ++calls; }, delay));
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(handle.IsRunning());
        Tick();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(handle.IsRunning());
        Tick(3);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(FunctionsLibraryTest, CallWithDelayStartedInsideAFrameWaitsForALaterOne) {
    int calls = 0;
    Starter* starter = Make<Starter>("Starter");
    starter->counter = &calls;
    starter->action = [&] { ++calls; };
    Tick();
    EXPECT_EQ(starter->callsAfterStart, 0);
    EXPECT_EQ(calls, 0) << "not in the frame in which the wait began";
    Tick();
    EXPECT_EQ(calls, 1);
}

TEST_F(FunctionsLibraryTest, CallWithDelayCallsOnceTheGameTimeHasPassed) {
    BeginWithFrames(QUARTER);
    int calls = 0;
    Start(FunctionsLibrary::CallWithDelay([&] { ++calls; }, 0.5f));
    Tick();
    EXPECT_EQ(calls, 0);
    Tick();
    EXPECT_EQ(calls, 1);
}

TEST_F(FunctionsLibraryTest, CallWithDelayIsCancelledByStopDeactivationOrDestruction) {
    struct Case {
        const char* name;
        std::function<void(TaskHandle, engine::GameObject&)> cancel;
    };
    const Case cases[] = {
        {"stopped", [](TaskHandle h, engine::GameObject&) { h.Stop(); }},
        {"owner deactivated and reactivated",
         [](TaskHandle, engine::GameObject& o) {
             o.SetActive(false);
             o.SetActive(true);
         }},
        {"owner destroyed", [this](TaskHandle, engine::GameObject& o) { world.Destroy(&o); }},
    };
    BeginWithFrames(QUARTER);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaskHost* owner = Make<TaskHost>(c.name);
        int calls = 0;
        // Due two frames on: a destruction asked for now takes effect at the end of the next.
        TaskHandle handle = owner->StartTask(FunctionsLibrary::CallWithDelay([&] { ++calls; }, 0.5f));
        c.cancel(handle, *owner->GetGameObject());
        Tick(4);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(FunctionsLibraryTest, CallWithDelayWaitsGameTimeWhichAStoppedClockHolds) {
    engine::Time::SetTimeScale(0);
    BeginWithFrames(QUARTER);
    int delayed = 0, immediate = 0;
    Start(FunctionsLibrary::CallWithDelay([&] { ++delayed; }, 0.25f));
    Start(FunctionsLibrary::CallWithDelay([&] { ++immediate; }, 0));
    Tick(20);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(immediate, 1);
}

// ---- The step rule of the timed routines ----

TEST_F(FunctionsLibraryTest, TimedRoutinesFollowTheStepRule) {
    struct Case {
        const char* name;
        float start, to, time;
        int frames;
        std::vector<float> values;  // after the start, then after each frame
        int endedAfter;
    };
    const Case cases[] = {
        {"one second in quarters", 1, 0, 1.0f, 5, {0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f}, 4},
        // 0.7 + (0.1 - 0.7) × 1 is not 0.1 in single precision: the end value is set as such.
        {"the step past 1 sets the end value exactly",
         0.7f,
         0.1f,
         0.3f,
         3,
         {0.7f + (0.1f - 0.7f) * (0.25f * (1 / 0.3f)), 0.1f, 0.1f, 0.1f},
         2},
        {"time 0 sets the end at the start and ends next", 1, 0, 0.0f, 2, {0.0f, 0.0f, 0.0f}, 1},
        {"negative time never ends", 1, 0, -1.0f, 6, {1, 1, 1, 1, 1, 1, 1}, -1},
    };
    BeginWithFrames(QUARTER);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* group = Make<engine::CanvasGroup>(c.name);
        group->SetAlpha(c.start);
        Trace trace = Run(FunctionsLibrary::Fade(group, c.time, c.to), c.frames, [&] { return group->Alpha(); });
        EXPECT_EQ(trace.values, c.values);
        EXPECT_EQ(trace.endedAfter, c.endedAfter);
    }
}

TEST_F(FunctionsLibraryTest, TimeZeroJumpsToTheEndEvenOverAFrameOfNoLength) {
    // No frame has run yet: the delta is 0.
    auto* group = Make<engine::CanvasGroup>("Group");
    Trace trace = Run(FunctionsLibrary::Fade(group, 0, 0.25f), 1, [&] { return group->Alpha(); });
    EXPECT_EQ(trace.values, (std::vector<float>{0.25f, 0.25f}));
    EXPECT_EQ(trace.endedAfter, 1);
}

TEST_F(FunctionsLibraryTest, AStoppedClockHoldsGameTimeRoutinesButNotUnscaledOnes) {
    engine::Time::SetTimeScale(0);
    BeginWithFrames(QUARTER);
    auto* scaled = Make<engine::AudioSource>("Scaled");
    Trace still = Run(FunctionsLibrary::FadeAudioSource(scaled, 0, 1, false), 100, [&] { return scaled->Volume(); });
    EXPECT_EQ(still.endedAfter, -1);
    EXPECT_EQ(still.values.back(), 1.0f);

    // 0.017 s a step: 58 steps reach 0.986, the 59th step (58 frames after the start) ends.
    auto* unscaled = Make<engine::AudioSource>("Unscaled");
    Trace moving = Run(FunctionsLibrary::FadeAudioSource(unscaled, 0, 1, true), 60, [&] { return unscaled->Volume(); });
    EXPECT_GT(moving.values[57], 0.0f);
    EXPECT_EQ(moving.values[58], 0.0f);
    EXPECT_EQ(moving.endedAfter, 59);
}

TEST_F(FunctionsLibraryTest, UnscaledRoutinesCountTheFixedStepWhateverTheFrameLength) {
    BeginWithFrames(QUARTER);
    auto* source = Make<engine::AudioSource>("Source");
    source->SetVolume(0);
    Trace trace = Run(FunctionsLibrary::FadeAudioSource(source, 1, 1, true), 60, [&] { return source->Volume(); });
    EXPECT_FLOAT_EQ(trace.values[0], FunctionsLibrary::UNSCALED_TIMESTEP);
    EXPECT_LT(trace.values[57], 1.0f);
    EXPECT_EQ(trace.values[58], 1.0f);
    EXPECT_EQ(trace.endedAfter, 59);
}

TEST_F(FunctionsLibraryTest, ScaleToATransformMovesTwoComponentsAndZeroesTheThird) {
    BeginWithFrames(QUARTER);
    engine::Transform* element = Make<TaskHost>("Element")->GetTransform();
    element->SetLocalScale({2, 3, 5});
    TaskHandle handle = Start(FunctionsLibrary::ScaleTo(element, Vec2(1, 1), 0.5f));
    EXPECT_EQ(element->LocalScale(), Vec3(1.5f, 2, 0));
    Tick();
    EXPECT_EQ(element->LocalScale(), Vec3(1, 1, 0));
    Tick();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(element->LocalScale(), Vec3(1, 1, 0));
}

TEST_F(FunctionsLibraryTest, ScaleToARectangleMovesAllThreeComponents) {
    BeginWithFrames(QUARTER);
    auto* rect = world.CreateObject("Panel")->AddComponent<engine::RectTransform>();
    rect->SetLocalScale({2, 3, 5});
    TaskHandle handle = Start(FunctionsLibrary::ScaleTo(rect, Vec3(1, 1, 1), 0.5f));
    EXPECT_EQ(rect->LocalScale(), Vec3(1.5f, 2, 3));
    Tick();
    EXPECT_EQ(rect->LocalScale(), Vec3(1, 1, 1));
    Tick();
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(FunctionsLibraryTest, ColourFadesMoveOnlyTheAlpha) {
    struct Kind {
        const char* name;
        std::function<engine::Component*(engine::GameObject&)> add;
        std::function<FrameTask(engine::Component*)> fade;  // to alpha 0 in half a second
        std::function<Color(engine::Component*)> colour;
        std::function<void(engine::Component*, Color)> setColour;
    };
    auto kind = [](const char* name, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        return Kind{name, [](engine::GameObject& o) -> engine::Component* { return o.AddComponent<T>(); },
                    [](engine::Component* c) { return FunctionsLibrary::Fade(static_cast<T*>(c), 0.5f, 0.0f); },
                    [](engine::Component* c) { return static_cast<T*>(c)->GetColor(); },
                    [](engine::Component* c, Color v) { static_cast<T*>(c)->SetColor(v); }};
    };
    const Kind kinds[] = {kind("sprite renderer", static_cast<engine::SpriteRenderer*>(nullptr)),
                          kind("text label", static_cast<engine::Text*>(nullptr)),
                          kind("image", static_cast<engine::Image*>(nullptr))};
    BeginWithFrames(QUARTER);
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        engine::Component* overlay = k.add(*world.CreateObject(k.name));
        k.setColour(overlay, Color(0.2f, 0.4f, 0.6f, 0.8f));
        TaskHandle handle = Start(k.fade(overlay));
        EXPECT_EQ(k.colour(overlay), Color(0.2f, 0.4f, 0.6f, 0.4f));
        Tick();
        EXPECT_EQ(k.colour(overlay), Color(0.2f, 0.4f, 0.6f, 0.0f));
        Tick();
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(FunctionsLibraryTest, ChangeEnabledStateAppliesAtTheFirstStepThatFindsTheEnd) {
    struct Case {
        const char* name;
        float time;
        bool state;
        int appliedAfter;  // frames after the start; -1: never
    };
    const Case cases[] = {
        {"half a second", 0.5f, false, 2},
        {"activates", 0.5f, true, 2},
        {"time 0 applies at the next frame", 0.0f, false, 1},
        {"negative time never applies", -1.0f, false, -1},
    };
    BeginWithFrames(QUARTER);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* target = world.CreateObject(c.name);
        target->SetActive(!c.state);
        TaskHandle handle = Start(FunctionsLibrary::ChangeEnabledState(target, c.state, c.time));
        int appliedAfter = target->ActiveSelf() == c.state ? 0 : -1;
        for (int i = 1; i <= 8 && appliedAfter < 0; ++i) {
            Tick();
            if (target->ActiveSelf() == c.state) appliedAfter = i;
        }
        EXPECT_EQ(appliedAfter, c.appliedAfter);
        EXPECT_EQ(handle.IsRunning(), c.appliedAfter < 0);
    }
}

TEST_F(FunctionsLibraryTest, ARoutineWhoseTargetWasDestroyedStopsAtItsNextStep) {
    BeginWithFrames(QUARTER);
    auto* group = Make<engine::CanvasGroup>("Group");
    engine::GameObject* hidden = world.CreateObject("Hidden");
    TaskHandle fade = Start(FunctionsLibrary::Fade(group, 10, 0));
    TaskHandle toggle = Start(FunctionsLibrary::ChangeEnabledState(hidden, false, 10));
    world.Destroy(group->GetGameObject());
    world.Destroy(hidden);
    Tick();  // the targets go at the end of this frame
    EXPECT_TRUE(fade.IsRunning());
    EXPECT_TRUE(toggle.IsRunning());
    Tick();
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_FALSE(toggle.IsRunning());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// ---- Geometry, images and text ----

TEST_F(FunctionsLibraryTest, IntersectionIsTheCrossingOfTheUnboundedLines) {
    struct Case {
        const char* name;
        Vec2 a1, a2, b1, b2;
        bool found;
        Vec2 point;
    };
    const Case cases[] = {
        {"diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"vertical and horizontal", {1, -5}, {1, 5}, {-2, 3}, {4, 3}, true, {1, 3}},
        {"segments that do not meet", {0, 0}, {1, 0}, {3, 1}, {3, 2}, true, {3, 0}},
        {"parallel", {0, 0}, {1, 1}, {0, 1}, {1, 2}, false, {0, 0}},
        {"the same line", {0, 0}, {1, 1}, {2, 2}, {3, 3}, false, {0, 0}},
        {"a degenerate line", {1, 1}, {1, 1}, {0, 2}, {2, 0}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool found = !c.found;
        Vec2 point = FunctionsLibrary::GetIntersectionPointCoordinates(c.a1, c.a2, c.b1, c.b2, found);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(point, c.point);
    }
}

TEST_F(FunctionsLibraryTest, TextureFromStringDecodesBase64ImagesWithOrWithoutTheHeader) {
    const std::string header = "data:image/png;base64,";
    auto withHeader = FunctionsLibrary::TextureFromString(header + std::string(PNG_3X2));
    ASSERT_NE(withHeader, nullptr);
    EXPECT_EQ(withHeader->Width(), 3);
    EXPECT_EQ(withHeader->Height(), 2);
    auto pixel = withHeader->PixelAt(1, 1);
    EXPECT_EQ((std::vector<int>{pixel[0], pixel[1], pixel[2], pixel[3]}), (std::vector<int>{40, 80, 200, 255}));

    EXPECT_NE(FunctionsLibrary::TextureFromString(PNG_3X2, false), nullptr);
    EXPECT_NE(FunctionsLibrary::TextureFromString(PNG_3X2, true), nullptr) << "no comma, nothing to trim";
    EXPECT_THROW(FunctionsLibrary::TextureFromString(header + std::string(PNG_3X2), false),
                 engine::Base64::FormatError);
    EXPECT_THROW(FunctionsLibrary::TextureFromString("not base64!"), engine::Base64::FormatError);
}

TEST_F(FunctionsLibraryTest, TextureFromStringGivesNoneForEmptyTextOrBytesThatAreNoImage) {
    EXPECT_EQ(FunctionsLibrary::TextureFromString(""), nullptr);
    EXPECT_EQ(FunctionsLibrary::TextureFromString("data:image/png;base64,"), nullptr);
    EXPECT_EQ(FunctionsLibrary::TextureFromString("aGVsbG8gd29ybGQ="), nullptr);  // "hello world"
    EXPECT_EQ(FunctionsLibrary::SpriteFromString("aGVsbG8gd29ybGQ="), nullptr);
}

TEST_F(FunctionsLibraryTest, SpritesCoverTheWholeTextureAroundItsCentre) {
    auto sprite = FunctionsLibrary::SpriteFromString("x," + std::string(PNG_3X2), true, 32);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->GetTexture(), nullptr);
    EXPECT_EQ(sprite->RectOrigin(), Vec2(0, 0));
    EXPECT_EQ(sprite->RectSize(), Vec2(3, 2));
    EXPECT_EQ(sprite->Pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->PixelsPerUnit(), 32);

    auto texture = std::make_shared<engine::Texture>(5, 7);
    auto fromTexture = FunctionsLibrary::Texture2DToSprite(texture);
    EXPECT_EQ(fromTexture->GetTexture(), texture);
    EXPECT_EQ(fromTexture->RectSize(), Vec2(5, 7));
    EXPECT_EQ(fromTexture->PixelsPerUnit(), 100);
    EXPECT_EQ(FunctionsLibrary::Texture2DToSprite(nullptr), nullptr);
}

TEST_F(FunctionsLibraryTest, SecondsToTimerStringFormatsMinutesAndSeconds) {
    struct Case {
        int32_t total;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00"},
        {5, "00:05"},
        {59, "00:59"},
        {61, "01:01"},
        {3600, "60:00"},
        {6000, "100:00"},
        {-1, "-01:-01"},
        {-60, "-01:00"},
        {-61, "-02:-01"},
        {-6000, "-100:00"},
        // Single precision: 2^31 - 1 becomes 2^31, whose minutes 35791394.13 round to
        // 35791396 and whose remainder is 8.
        {2147483647, "35791396:08"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(FunctionsLibrary::SecondsToTimerString(c.total), c.text);
    }
}

}  // namespace
