#include "engine/platform/sdl/SdlFrameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/TimingMarks.h"
#include "engine/platform/MemoryPolicy.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace engine {

namespace {

constexpr int FALLBACK_REFRESH_RATE = 60;

double SecondsBetween(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// A press or a release (whose frame should not wait for the display's next tick) by name, for
// the timing marks; null for any other event.
const char* PressOrRelease(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: return "mouse-down";
        case SDL_MOUSEBUTTONUP: return "mouse-up";
        case SDL_FINGERDOWN: return "finger-down";
        case SDL_FINGERUP: return "finger-up";
        case SDL_KEYDOWN: return "key-down";
        case SDL_KEYUP: return "key-up";
        default: return nullptr;
    }
}

FrameDriver::Hooks WithEvents(FrameDriver::Hooks hooks, std::function<void()> takeEvents) {
    hooks.takeEvents = std::move(takeEvents);
    return hooks;
}

}  // namespace

SdlFrameLoop::SdlFrameLoop(World& world, SdlPlatform& p, AudioOutput& audio, FrameDriver::Hooks hooks)
    : platform(p),
      input(std::make_unique<SdlInput>(p)),
      driver(world, p, p, audio, WithEvents(std::move(hooks), [this] {
                 if (!firstFrame) TakePendingEvents();
             })) {}

SdlFrameLoop::~SdlFrameLoop() = default;

void SdlFrameLoop::Run() {
    SDL_DisplayMode mode{};
    int rate = SDL_GetWindowDisplayMode(platform.Window(), &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate
                                                                                                : FALLBACK_REFRESH_RATE;
    const double period = 1.0 / rate;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // The first picture comes at once, before the system's events are taken in: the first
    // pump also sets up the keyboard map and takes the window's creation (about 20 ms on X11),
    // and no input can be meant for a picture not yet shown. The next frame takes them.
    firstFrame = true;
    driver.Frame(period);
    firstFrame = false;
    Uint64 lastTick = SDL_GetPerformanceCounter();
    while (driver.Running()) {
        double seconds;
        if (driver.Idle()) {
            ++sleeps;
            // Going still after busy frames: the textures of pictures no longer shown, and what
            // the frames freed, go back to the system, at most once a second so that short
            // pauses between taps cost nothing.
            if (busySinceReturn && SDL_GetTicks64() >= nextMemoryReturn) {
                platform.Renderer().ReleaseUnseenTextures();
                ReturnFreeMemory();
                busySinceReturn = false;
                nextMemoryReturn = SDL_GetTicks64() + MEMORY_RETURN_INTERVAL_MS;
            }
            bool woken = SleepUntilEvent(driver.SleepMilliseconds());
            // Input that ends a sleep happened just now: its frame is one display frame long,
            // so that a press does not count the time asleep (a long press would fire early).
            // A wake-up without events lets the clock catch up with the time asleep.
            seconds = woken ? period : SecondsBetween(lastTick, SDL_GetPerformanceCounter());
        } else {
            busySinceReturn = true;
            if (!driver.FrameDueAtOnce()) WaitUntil(lastTick + static_cast<Uint64>(period * frequency));
            seconds = std::min(SecondsBetween(lastTick, SDL_GetPerformanceCounter()), MAX_FRAME_SECONDS);
        }
        lastTick = SDL_GetPerformanceCounter();
        driver.Frame(seconds);
    }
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
        if (!SDL_WaitEventTimeout(&event, std::max(1, wait))) continue;
        Handle(event);
        if (PressOrRelease(event)) break;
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
        case SDL_APP_WILLENTERBACKGROUND: driver.SetPaused(true); return;
        case SDL_APP_DIDENTERFOREGROUND: driver.SetPaused(false); return;
        case SDL_RENDER_TARGETS_RESET: driver.RequestRedraw(); return;
        case SDL_RENDER_DEVICE_RESET:
            platform.Renderer().ForgetTextures();
            driver.RequestRedraw();
            return;
        case SDL_WINDOWEVENT:
            if (event.window.windowID == platform.WindowId()) HandleWindow(event.window.event);
            return;
        default:
            if (const char* name = PressOrRelease(event); name && TimingMarks::Enabled())
                TimingMarks::Mark("input", name);
            input->Handle(event);
            return;
    }
}

void SdlFrameLoop::HandleWindow(uint8_t what) {
    switch (what) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: driver.SetPaused(true); break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            driver.SetPaused(false);
            driver.RequestRedraw();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: driver.RequestRedraw(); break;
        default: break;
    }
}

}  // namespace engine
