#include "engine/core/FrameTask.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {

// The clock time at which a wait of `seconds` begun at `now` is over. Both the float length
// (0.3f is a hair above 0.3) and a clock summed from frame lengths (30 frames of 1/60 s are a
// hair below 0.5) are slightly off; forgiving about one float step keeps such rounding from
// costing a whole extra frame.
double WaitEnd(double now, float seconds) {
    double length = seconds;
    return now + length - (1e-9 + std::abs(length) * 1.2e-7);
}

}  // namespace

void NextFrame::await_suspend(FrameTask::Handle h) const noexcept { h.promise().wait = {TaskWait::Kind::Frame, 0, {}}; }

void WaitSeconds::await_suspend(FrameTask::Handle h) const noexcept {
    h.promise().wait = {TaskWait::Kind::Seconds, WaitEnd(Time::GameTime(), seconds), {}};
}

void WaitSecondsUnscaled::await_suspend(FrameTask::Handle h) const noexcept {
    h.promise().wait = {TaskWait::Kind::UnscaledSeconds, WaitEnd(Time::UnscaledTime(), seconds), {}};
}

void WaitWhile::await_suspend(FrameTask::Handle h) const {
    h.promise().wait = {TaskWait::Kind::Condition, 0, keepWaiting};
}

}  // namespace engine
