#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {

struct Clock {
    float delta = 0;
    float unscaledDelta = 0;
    double gameTime = 0;
    double unscaledTime = 0;
    uint64_t frame = 0;
    float scale = 1;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

Clock& State() {
    static Clock clock;
    return clock;
}

}  // namespace

float Time::DeltaTime() { return State().delta; }
float Time::UnscaledDeltaTime() { return State().unscaledDelta; }
double Time::GameTime() { return State().gameTime; }
double Time::UnscaledTime() { return State().unscaledTime; }
uint64_t Time::FrameCount() { return State().frame; }
float Time::TimeScale() { return State().scale; }
void Time::SetTimeScale(float scale) { State().scale = std::max(0.0f, scale); }

double Time::RealtimeSinceStartup() {
    auto elapsed = std::chrono::steady_clock::now() - State().start;
    return std::chrono::duration<double>(elapsed).count();
}

void Time::BeginFrame(double unscaledDelta) {
    Clock& c = State();
    unscaledDelta = std::max(0.0, unscaledDelta);
    c.unscaledDelta = static_cast<float>(unscaledDelta);
    c.delta = static_cast<float>(unscaledDelta * c.scale);
    c.unscaledTime += unscaledDelta;
    c.gameTime += unscaledDelta * c.scale;
    ++c.frame;
}

void Time::Reset() { State() = Clock{}; }

}  // namespace engine
