#include "engine/platform/sdl/SdlFrameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

constexpr int FALLBACK_REFRESH_RATE = 60;

double SecondsBetween(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

SdlFrameLoop::SdlFrameLoop(World& w, SdlPlatform& p, Hooks h)
    : world(w), platform(p), hooks(std::move(h)), input(std::make_unique<SdlInput>(p)) {}

SdlFrameLoop::~SdlFrameLoop() = default;

void SdlFrameLoop::Run() {
    SDL_DisplayMode mode{};
    int rate = SDL_GetWindowDisplayMode(platform.Window(), &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate
                                                                                                : FALLBACK_REFRESH_RATE;
    const double period = 1.0 / rate;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 lastTick = SDL_GetPerformanceCounter();
    while (!platform.QuitRequested()) {
        double seconds;
        if (idle) {
            ++stats.sleeps;
            bool woken = SleepUntilEvent(sleepMilliseconds);
            // Input that ends a sleep happened just now: its frame is one display frame long,
            // so that a press does not count the time asleep (a long press would fire early).
            // A wake-up without events lets the clock catch up with the time asleep.
            seconds = woken ? period : SecondsBetween(lastTick, SDL_GetPerformanceCounter());
        } else {
            WaitUntil(lastTick + static_cast<Uint64>(period * frequency));
            seconds = std::min(SecondsBetween(lastTick, SDL_GetPerformanceCounter()), MAX_FRAME_SECONDS);
        }
        if (platform.QuitRequested()) break;
        lastTick = SDL_GetPerformanceCounter();
        Frame(seconds);
    }
}

void SdlFrameLoop::RunFrames(uint64_t frames) {
    for (uint64_t i = 0; i < frames; ++i) {
        TakePendingEvents();
        Frame(FIXED_FRAME_SECONDS);
    }
}

void SdlFrameLoop::RunSeconds(double seconds) {
    // A small tolerance keeps 0.5 s at exactly 30 frames despite rounding.
    RunFrames(static_cast<uint64_t>(std::ceil(seconds / FIXED_FRAME_SECONDS - 1e-9)));
}

bool SdlFrameLoop::SleepUntilEvent(int timeoutMilliseconds) {
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, timeoutMilliseconds)) return false;
    Handle(event);
    TakePendingEvents();
    return true;
}

void SdlFrameLoop::WaitUntil(uint64_t due) {
    // Events that come before the frame is due are taken in while waiting for it.
    SDL_Event event;
    for (Uint64 now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
        int wait = static_cast<int>(std::ceil(SecondsBetween(now, due) * 1000.0));
        if (SDL_WaitEventTimeout(&event, std::max(1, wait))) Handle(event);
    }
    TakePendingEvents();
}

void SdlFrameLoop::TakePendingEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void SdlFrameLoop::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: platform.Quit(); return;
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); return;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); return;
        case SDL_RENDER_TARGETS_RESET: redraw = true; return;
        case SDL_RENDER_DEVICE_RESET:
            platform.Renderer().ForgetTextures();
            redraw = true;
            return;
        case SDL_WINDOWEVENT:
            if (event.window.windowID == platform.WindowId()) HandleWindow(event.window.event);
            return;
        default: input->Handle(event); return;
    }
}

void SdlFrameLoop::HandleWindow(uint8_t what) {
    switch (what) {
        case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetPaused(false);
            redraw = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: redraw = true; break;
        default: break;
    }
}

void SdlFrameLoop::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    world.NotifyPause(value);
}

void SdlFrameLoop::Frame(double seconds) {
    Input::BeginFrame();
    world.Tick(seconds);
    ++stats.frames;
    if (hooks.afterTick) hooks.afterTick(seconds);
    DrawList list;
    if (hooks.buildDrawList) {
        list = hooks.buildDrawList();
    } else {
        list.width = platform.ScreenWidth();
        list.height = platform.ScreenHeight();
    }
    bool changed = list != platform.Shown();
    if (changed) {
        platform.Show(std::move(list));
        ++stats.draws;
    } else if (redraw) {
        platform.Redraw();
    }
    redraw = false;
    // Tasks that wait seconds (a delayed call, the play button's reset) need no frames
    // before their time: the loop sleeps until the first of them is due.
    double taskWait = world.Tasks().SecondsUntilNextResume();
    idle = !changed && !InputHeld() && taskWait > 2 * FIXED_FRAME_SECONDS && !(hooks.isBusy && hooks.isBusy());
    sleepMilliseconds = static_cast<int>(std::min<double>(IDLE_WAKE_MILLISECONDS, std::ceil(taskWait * 1000.0)));
}

bool SdlFrameLoop::InputHeld() const {
    return Input::AnyKey() || Input::GetMouseButton(0) || Input::GetMouseButton(1) || Input::GetMouseButton(2) ||
           Input::TouchCount() > 0;
}

}  // namespace engine
