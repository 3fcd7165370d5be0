#include "engine/platform/sdl/SdlFrameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

constexpr int FALLBACK_REFRESH_RATE = 60;

bool SameVertex(const DrawVertex& a, const DrawVertex& b) {
    return a.position == b.position && a.color == b.color && a.uv == b.uv;
}

bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && std::equal(std::begin(a.corners), std::end(a.corners), std::begin(b.corners)) &&
           a.color == b.color && a.sprite == b.sprite && a.preserveAspect == b.preserveAspect && a.text == b.text &&
           a.fontSizePixels == b.fontSizePixels && a.alignment == b.alignment && a.wrap == b.wrap &&
           a.bold == b.bold && std::equal(std::begin(a.clip), std::end(a.clip), std::begin(b.clip)) &&
           std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(), SameVertex);
}

bool SameDrawList(const DrawList& a, const DrawList& b) {
    return a.width == b.width && a.height == b.height && a.clearColor == b.clearColor &&
           std::equal(a.commands.begin(), a.commands.end(), b.commands.begin(), b.commands.end(), SameCommand);
}

double SecondsBetween(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

SdlFrameLoop::SdlFrameLoop(World& w, SdlPlatform& p, Hooks h)
    : world(w), platform(p), hooks(std::move(h)), input(std::make_unique<SdlInput>(p)) {}

SdlFrameLoop::~SdlFrameLoop() = default;

void SdlFrameLoop::Run() {
    SDL_DisplayMode mode{};
    int rate = SDL_GetWindowDisplayMode(platform.Window(), &mode) == 0 && mode.refresh_rate > 0
                   ? mode.refresh_rate
                   : FALLBACK_REFRESH_RATE;
    const double period = 1.0 / rate;
    Uint64 lastTick = SDL_GetPerformanceCounter();
    while (!platform.QuitRequested()) {
        if (idle) {
            ++stats.sleeps;
            TakeEvents(IDLE_WAKE_MILLISECONDS);
        } else {
            // Events that come before the frame is due are taken in while waiting for it.
            double remaining = period - SecondsBetween(lastTick, SDL_GetPerformanceCounter());
            TakeEvents(std::max(0, static_cast<int>(std::ceil(remaining * 1000.0))));
        }
        if (platform.QuitRequested()) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double seconds = std::min(SecondsBetween(lastTick, now), MAX_FRAME_SECONDS);
        lastTick = now;
        Frame(seconds);
    }
}

void SdlFrameLoop::RunFrames(uint64_t frames) {
    for (uint64_t i = 0; i < frames; ++i) {
        TakeEvents(0);
        Frame(FIXED_FRAME_SECONDS);
    }
}

void SdlFrameLoop::RunSeconds(double seconds) {
    // A small tolerance keeps 0.5 s at exactly 30 frames despite rounding.
    RunFrames(static_cast<uint64_t>(std::ceil(seconds / FIXED_FRAME_SECONDS - 1e-9)));
}

void SdlFrameLoop::TakeEvents(int firstWaitMilliseconds) {
    SDL_Event event;
    if (idle && firstWaitMilliseconds > 0) {
        // Asleep: the first event (or the wake-up time) ends the wait.
        if (SDL_WaitEventTimeout(&event, firstWaitMilliseconds)) Handle(event);
    } else if (firstWaitMilliseconds > 0) {
        Uint64 due = SDL_GetPerformanceCounter() +
                     static_cast<Uint64>(firstWaitMilliseconds) * SDL_GetPerformanceFrequency() / 1000;
        for (Uint64 now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
            int wait = static_cast<int>(std::ceil(SecondsBetween(now, due) * 1000.0));
            if (SDL_WaitEventTimeout(&event, std::max(1, wait))) Handle(event);
        }
    }
    while (SDL_PollEvent(&event)) Handle(event);
}

void SdlFrameLoop::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: platform.Quit(); return;
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); return;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); return;
        case SDL_RENDER_TARGETS_RESET: redraw = true; return;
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
    bool changed = !SameDrawList(list, platform.Shown());
    if (changed) {
        platform.Show(std::move(list));
        ++stats.draws;
    } else if (redraw) {
        platform.Redraw();
    }
    redraw = false;
    idle = !changed && !InputHeld() && world.Tasks().RunningCount() == 0 && !(hooks.isBusy && hooks.isBusy());
}

bool SdlFrameLoop::InputHeld() const {
    return Input::AnyKey() || Input::GetMouseButton(0) || Input::GetMouseButton(1) || Input::GetMouseButton(2) ||
           Input::TouchCount() > 0;
}

}  // namespace engine
