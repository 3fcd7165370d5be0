#include "engine/host/FrameDriver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/core/TimingMarks.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawTarget.h"
#include "engine/scene/World.h"
#include "engine/ui/DrawListBuilder.h"

namespace engine {

namespace {

bool InputHeld() {
    return Input::AnyKey() || Input::GetMouseButton(0) || Input::GetMouseButton(1) || Input::GetMouseButton(2) ||
           Input::TouchCount() > 0;
}

}  // namespace

uint64_t FrameDriver::FramesFor(double seconds) {
    if (!(seconds > 0)) return 0;
    // A small tolerance keeps 0.5 s at exactly 30 frames despite rounding.
    return static_cast<uint64_t>(std::ceil(seconds / FIXED_FRAME_SECONDS - 1e-9));
}

FrameDriver::FrameDriver(World& w, Platform& p, DrawTarget& s, AudioOutput& a, Hooks h)
    : world(w), platform(p), screen(s), audio(a), hooks(std::move(h)) {}

bool FrameDriver::Running() {
    if (!platform.QuitRequested()) return true;
    if (!world.IsQuitting()) world.NotifyQuit();
    return false;
}

bool FrameDriver::Frame(double seconds) {
    if (hooks.takeEvents) hooks.takeEvents();
    if (TimingMarks::Enabled()) eventsTakenAt = std::chrono::steady_clock::now();
    if (!Running()) return false;
    Input::BeginFrame();
    world.Tick(seconds);
    ++stats.frames;
    audio.Advance(seconds);
    Draw();
    return true;
}

uint64_t FrameDriver::RunFixedFrames(uint64_t frames) {
    uint64_t run = 0;
    while (run < frames && Frame(FIXED_FRAME_SECONDS)) ++run;
    return run;
}

void FrameDriver::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    world.NotifyPause(value);
}

void FrameDriver::Draw() {
    // A scene activated in this frame has not run Start yet, so its picture would lack what
    // Start puts there (texts, the current note): the screen keeps the last picture until the
    // next frame, which comes at once.
    if (world.SceneStarting()) {
        idle = false;
        dueAtOnce = true;
        return;
    }
    DrawList list = hooks.buildDrawList ? hooks.buildDrawList() : DrawListBuilder::Build(world);
    bool changed = list != screen.Shown();
    if (changed) {
        screen.Show(std::move(list));
        ++stats.draws;
    } else if (redraw) {
        screen.Redraw();
    }
    if ((changed || redraw) && TimingMarks::Enabled()) MarkShown();
    redraw = false;
    dueAtOnce = !changed && world.LoadingScenes();
    DecideIdle(changed);
}

// The picture's scene, whether it is complete, and when the frame took its events: a benchmark
// finds the first picture that follows an input by the last.
void FrameDriver::MarkShown() const {
    auto events = std::chrono::duration_cast<std::chrono::nanoseconds>(eventsTakenAt.time_since_epoch()).count();
    TimingMarks::Mark("shown", world.ActiveScene().Name() + (world.SceneStarting() ? " starting " : " complete ") +
                                   std::to_string(events));
}

void FrameDriver::DecideIdle(bool changed) {
    // Tasks that wait seconds (a delayed call, the play button's reset) need no frames
    // before their time: the host may sleep until the first of them is due.
    double taskWait = world.Tasks().SecondsUntilNextResume();
    idle = !changed && !InputHeld() && taskWait > 2 * FIXED_FRAME_SECONDS && !audio.Playing();
    sleepMilliseconds = static_cast<int>(std::min<double>(IDLE_WAKE_MILLISECONDS, std::ceil(taskWait * 1000.0)));
}

}  // namespace engine
