#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/render/DrawList.h"

union SDL_Event;

namespace engine {

class SdlInput;
class SdlPlatform;
class World;

// The frame loop of the SDL backend. One frame: the events go to Input (and window, quit and
// app-lifecycle events to the platform and the world), Input starts its frame, the world
// ticks, the scene's draw list is built and drawn when it differs from the one on screen
// (or the window was exposed or resized).
//
// In a window (Run) the loop sleeps while nothing changes: when the last frame's draw list
// equalled the one before, no key, button or finger is held, no frame task is due within two
// frames and the busy callback (playing sound) says no, it blocks in SDL_WaitEventTimeout until an event
// comes, so a still screen costs no CPU. Otherwise it ticks at the display's rate with the
// real frame time (at most MAX_FRAME_SECONDS).
//
// Offscreen or scripted (RunFrames, RunSeconds) every frame is exactly 1/60 s and nothing
// waits, so a session gives the same frames on every machine.
class SdlFrameLoop {
public:
    static constexpr double FIXED_FRAME_SECONDS = 1.0 / 60.0;
    // A longer real frame (a stall, a wake after sleeping) counts as this long.
    static constexpr double MAX_FRAME_SECONDS = 0.25;
    // While asleep the loop still ticks this often, for components that watch the clock; such
    // a frame is as long as the time slept.
    static constexpr int IDLE_WAKE_MILLISECONDS = 1000;

    struct Hooks {
        // The scene's draw list for the current screen; none set: an empty list.
        std::function<DrawList()> buildDrawList;
        // Whether something the loop cannot see keeps the app busy (a sound playing).
        std::function<bool()> isBusy;
        // Called after each tick with the frame's real length (the audio output's Advance).
        std::function<void(double seconds)> afterTick;
    };

    struct Stats {
        uint64_t frames = 0;  // world ticks
        uint64_t draws = 0;   // frames whose draw list changed (drawn at once in a window)
        uint64_t sleeps = 0;  // waits for events while idle
    };

    SdlFrameLoop(World& world, SdlPlatform& platform, Hooks hooks);
    ~SdlFrameLoop();
    SdlFrameLoop(const SdlFrameLoop&) = delete;
    SdlFrameLoop& operator=(const SdlFrameLoop&) = delete;

    // Runs the window until the app or the user asks to quit (Platform::QuitRequested).
    void Run();
    // Runs fixed frames of 1/60 s; pending SDL events are still taken in.
    void RunFrames(uint64_t frames);
    // Runs whole fixed frames until at least `seconds` have passed.
    void RunSeconds(double seconds);

    // Whether the last frame left nothing to do, so the window loop would sleep.
    bool Idle() const { return idle; }
    const Stats& GetStats() const { return stats; }

private:
    // Blocks until an event comes (true) or the timeout passes (false), then takes all pending.
    bool SleepUntilEvent(int timeoutMilliseconds);
    // Takes events as they come until the performance counter reaches `due`.
    void WaitUntil(uint64_t due);
    void TakePendingEvents();
    void Handle(const SDL_Event& event);
    void HandleWindow(uint8_t what);
    void SetPaused(bool value);
    void Frame(double seconds);
    bool InputHeld() const;

    World& world;
    SdlPlatform& platform;
    Hooks hooks;
    std::unique_ptr<SdlInput> input;
    Stats stats;
    bool idle = false;
    int sleepMilliseconds = IDLE_WAKE_MILLISECONDS;  // how long an idle loop may sleep
    bool redraw = true;
    bool paused = false;  // minimized, or sent to the background by the system
};

}  // namespace engine
