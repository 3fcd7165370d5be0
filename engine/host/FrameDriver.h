#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/render/DrawList.h"

namespace engine {

class AudioOutput;
class DrawTarget;
class Platform;
class World;

// One frame of the app, the same in every host (window, offscreen, headless):
//   1. the host's pending events go to Input (the takeEvents hook; scripts feed Input directly);
//   2. Input starts its frame;
//   3. the world ticks;
//   4. the audio output advances by the frame's time;
//   5. the draw list is built and shown on the host's screen when it differs from the one
//      there, or the screen is drawn again when the host asked for that; a scene activated
//      in this frame is first shown by the next one, once its components have started;
//   6. the frame decides whether the host may sleep before the next one: when the list did
//      not change, no key, button or finger is held, no frame task is due within two fixed
//      frames and no sound plays.
// The app's lifecycle goes through here as well: once the platform has been asked to quit no
// frame runs any more, and the world hears of the quit (OnApplicationQuit) once.
class FrameDriver {
public:
    // The length of every frame of an offscreen or headless session and of a script's waits.
    static constexpr double FIXED_FRAME_SECONDS = 1.0 / 60.0;
    // The longest an idle host sleeps: components that watch the clock still see it move.
    static constexpr int IDLE_WAKE_MILLISECONDS = 1000;

    // The whole fixed frames that cover `seconds`: 0.5 s is exactly 30 frames, 0.51 s 31;
    // none for 0 or less.
    static uint64_t FramesFor(double seconds);

    struct Hooks {
        // Hands the host's pending events to Input; none set: the host has no events.
        std::function<void()> takeEvents;
        // The draw list of the world as it stands; none set: DrawListBuilder::Build.
        std::function<DrawList()> buildDrawList;
    };

    struct Stats {
        uint64_t frames = 0;  // world ticks
        uint64_t draws = 0;   // frames whose draw list changed
    };

    FrameDriver(World& world, Platform& platform, DrawTarget& screen, AudioOutput& audio, Hooks hooks = {});

    // Whether frames may still run: false once the platform has been asked to quit. The first
    // time it answers false the world is told of the quit.
    bool Running();
    // Takes the host's events and runs one frame of `seconds`; false, without running it, when
    // the app is quitting.
    bool Frame(double seconds);
    // Runs fixed frames until `frames` have run or the app quits; gives the number run.
    uint64_t RunFixedFrames(uint64_t frames);

    // The app went to the background or was minimized (true), or came back (false).
    void SetPaused(bool paused);
    // The next frame draws the screen again even when its list did not change.
    void RequestRedraw() { redraw = true; }

    // Whether the last frame left nothing to do, so that a window may sleep...
    bool Idle() const { return idle; }
    // ...for at most this long, until the first waiting frame task is due.
    int SleepMilliseconds() const { return sleepMilliseconds; }
    // Whether the next frame need not wait for the display: the last one kept the last picture
    // because its scene was starting, or showed nothing new while a scene loads in the
    // background (its slices of building then follow one another at once).
    bool FrameDueAtOnce() const { return dueAtOnce; }
    const Stats& GetStats() const { return stats; }
    const DrawTarget& Screen() const { return screen; }

private:
    void Draw();
    void DecideIdle(bool changed);
    void MarkShown() const;

    World& world;
    Platform& platform;
    DrawTarget& screen;
    AudioOutput& audio;
    Hooks hooks;
    Stats stats;
    bool idle = false;
    int sleepMilliseconds = IDLE_WAKE_MILLISECONDS;
    bool redraw = true;
    bool paused = false;
    bool dueAtOnce = false;
    std::chrono::steady_clock::time_point eventsTakenAt;  // for the timing marks only
};

}  // namespace engine
