#pragma once
#include <cstdint>
#include <memory>

#include "engine/host/FrameDriver.h"

union SDL_Event;

namespace engine {

class AudioOutput;
class SdlInput;
class SdlPlatform;
class World;

// The frame loop of the SDL backend around the FrameDriver: SDL's events go to Input, and
// window, quit and app-lifecycle events to the platform and the driver, before each frame.
//
// In a window (Run) the loop sleeps while the driver finds nothing to do: it blocks in
// SDL_WaitEventTimeout until an event comes or the first waiting frame task is due, so a still
// screen costs no CPU. Otherwise it ticks at the display's rate with the real frame time (at
// most MAX_FRAME_SECONDS); a press or a release does not wait for the next tick: its frame runs
// as soon as it arrives, so that the picture and the sound follow the input at once.
//
// Offscreen or scripted (RunFrames) every frame is exactly FrameDriver::FIXED_FRAME_SECONDS
// and nothing waits, so a session gives the same frames on every machine.
class SdlFrameLoop {
public:
    // A longer real frame (a stall, a wake after sleeping) counts as this long.
    static constexpr double MAX_FRAME_SECONDS = 0.25;

    // `hooks.takeEvents` is the loop's own; the draw list hook may be set (tests).
    SdlFrameLoop(World& world, SdlPlatform& platform, AudioOutput& audio, FrameDriver::Hooks hooks = {});
    ~SdlFrameLoop();
    SdlFrameLoop(const SdlFrameLoop&) = delete;
    SdlFrameLoop& operator=(const SdlFrameLoop&) = delete;

    // Runs the window until the app or the user asks to quit (Platform::QuitRequested).
    void Run();
    // Runs fixed frames (fewer when the app quits); pending SDL events are still taken in.
    void RunFrames(uint64_t frames) { driver.RunFixedFrames(frames); }

    const FrameDriver& Driver() const { return driver; }
    FrameDriver& Driver() { return driver; }
    // Waits for events while idle.
    uint64_t Sleeps() const { return sleeps; }

private:
    // Blocks until an event comes (true) or the timeout passes (false), then takes all pending.
    bool SleepUntilEvent(int timeoutMilliseconds);
    // Takes events as they come until the performance counter reaches `due` or a press or a
    // release arrives.
    void WaitUntil(uint64_t due);
    void TakePendingEvents();
    void Handle(const SDL_Event& event);
    void HandleWindow(uint8_t what);

    SdlPlatform& platform;
    std::unique_ptr<SdlInput> input;
    FrameDriver driver;
    uint64_t sleeps = 0;
    static constexpr uint64_t MEMORY_RETURN_INTERVAL_MS = 1000;
    bool busySinceReturn = false;
    uint64_t nextMemoryReturn = 0;
    bool firstFrame = false;  // the window's first frame, which takes no events
};

}  // namespace engine
