#include "engine/core/FrameTask.h"

#include "engine/core/Time.h"

namespace engine {

void NextFrame::await_suspend(FrameTask::Handle h) const noexcept {
    h.promise().wait = {TaskWait::Kind::Frame, 0};
}

void WaitSeconds::await_suspend(FrameTask::Handle h) const noexcept {
    h.promise().wait = {TaskWait::Kind::Seconds, Time::GameTime() + seconds};
}

void WaitSecondsUnscaled::await_suspend(FrameTask::Handle h) const noexcept {
    h.promise().wait = {TaskWait::Kind::UnscaledSeconds, Time::UnscaledTime() + seconds};
}

}  // namespace engine
