#include "engine/host/FrameDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.h"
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
    DrawList list = hooks.buildDrawList ? hooks.buildDrawList() : DrawListBuilder::Build(world);
    bool changed = list != screen.Shown();
    if (changed) {
        screen.Show(std::move(list));
        ++stats.draws;
    } else if (redraw) {
        screen.Redraw();
    }
    redraw = false;
    DecideIdle(changed);
}

void FrameDriver::DecideIdle(bool changed) {
    // Tasks that wait seconds (a delayed call, the play button's reset) need no frames
    // before their time: the host may sleep until the first of them is due.
    double taskWait = world.Tasks().SecondsUntilNextResume();
    idle = !changed && !InputHeld() && taskWait > 2 * FIXED_FRAME_SECONDS && !audio.Playing();
    sleepMilliseconds = static_cast<int>(std::min<double>(IDLE_WAKE_MILLISECONDS, std::ceil(taskWait * 1000.0)));
}

}  // namespace engine
