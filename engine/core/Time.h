#pragma once
#include <cstdint>

namespace engine {

// The frame clock. The frame loop advances it once per frame with the frame's unscaled
// length; game time is that length times the time scale, so a time scale of 0 stops every
// game-time wait while unscaled time goes on.
namespace Time {
float DeltaTime();              // game-time length of this frame, seconds
float UnscaledDeltaTime();      // real length of this frame, seconds
double GameTime();              // game time since start
double UnscaledTime();          // unscaled time since start
double RealtimeSinceStartup();  // wall-clock seconds since the clock was reset
uint64_t FrameCount();          // frames begun since start; the first frame is 1
float TimeScale();
void SetTimeScale(float scale);  // negative values are taken as 0

// Called by the frame loop at the start of each frame.
void BeginFrame(double unscaledDelta);
// Back to the state at process start (a new world does this).
void Reset();
}  // namespace Time

}  // namespace engine
