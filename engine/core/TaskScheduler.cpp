#include "engine/core/TaskScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/DescribeException.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

bool TaskHandle::IsRunning() const {
    TaskScheduler* s = scheduler.Get();
    return s && s->IsRunning(id);
}

void TaskHandle::Stop() const {
    if (TaskScheduler* s = scheduler.Get()) s->Stop(id);
}

TaskScheduler::~TaskScheduler() { Clear(); }

TaskHandle TaskScheduler::Start(Owner owner, FrameTask task) {
    if (!task.Valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->owner = std::move(owner);
    entry->coroutine = task.Release();
    Entry& e = *entry;
    entries.push_back(std::move(entry));
    Resume(e);
    if (e.stopped) return {};
    return TaskHandle(this, e.id);
}

TaskScheduler::Entry* TaskScheduler::FindEntry(uint64_t id) const {
    for (auto& e : entries)
        if (e->id == id && !e->stopped) return e.get();
    return nullptr;
}

void TaskScheduler::Stop(uint64_t id) {
    if (Entry* e = FindEntry(id)) {
        e->stopped = true;
        if (!e->running) Destroy(*e);
    }
}

void TaskScheduler::StopAllOf(ObjectId owner) {
    for (auto& e : entries) {
        if (e->owner.id == owner && !e->stopped) {
            e->stopped = true;
            if (!e->running) Destroy(*e);
        }
    }
}

bool TaskScheduler::IsRunning(uint64_t id) const { return FindEntry(id) != nullptr; }

size_t TaskScheduler::RunningCount() const {
    return std::count_if(entries.begin(), entries.end(), [](auto& e) { return !e->stopped; });
}

double TaskScheduler::SecondsUntilNextResume() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (auto& e : entries) {
        if (e->stopped || !e->coroutine) continue;
        const TaskWait& w = e->coroutine.promise().wait;
        double seconds = 0;
        if (w.kind == TaskWait::Kind::Seconds)
            seconds = Time::TimeScale() > 0 ? (w.until - Time::GameTime()) / Time::TimeScale()
                                            : std::numeric_limits<double>::infinity();
        else if (w.kind == TaskWait::Kind::UnscaledSeconds)
            seconds = w.until - Time::UnscaledTime();
        else if (w.kind == TaskWait::Kind::Condition && w.keepWaiting())
            seconds = std::numeric_limits<double>::infinity();
        soonest = std::min(soonest, std::max(0.0, seconds));
    }
    return soonest;
}

bool TaskScheduler::Ready(const Entry& e) const {
    if (e.suspendedFrame >= Time::FrameCount()) return false;  // never in the frame it waited in
    const TaskWait& w = e.coroutine.promise().wait;
    switch (w.kind) {
        case TaskWait::Kind::None:
        case TaskWait::Kind::Frame: return true;
        case TaskWait::Kind::Seconds: return Time::GameTime() >= w.until;
        case TaskWait::Kind::UnscaledSeconds: return Time::UnscaledTime() >= w.until;
        case TaskWait::Kind::Condition: return !w.keepWaiting();
    }
    return true;
}

void TaskScheduler::Resume(Entry& e) {
    e.running = true;
    e.coroutine.promise().wait = {};
    e.coroutine.resume();
    e.running = false;
    e.suspendedFrame = Time::FrameCount();
    if (auto error = e.coroutine.promise().error) {
        Log::Error("Exception in a task of " + e.owner.describe() + ": " + DescribeException(error));
        e.stopped = true;
    }
    if (e.coroutine.done()) e.stopped = true;
    if (e.stopped) Destroy(e);
}

void TaskScheduler::Destroy(Entry& e) {
    e.stopped = true;
    if (e.coroutine) {
        // Destroying the frame runs the destructors of the task's locals, which may stop
        // other tasks; the handle is cleared first so that no path destroys it twice.
        auto h = std::exchange(e.coroutine, {});
        h.destroy();
    }
}

void TaskScheduler::Step() {
    stepping = true;
    // Tasks started during this pass have already run their first step and are not ready.
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries[i];
        if (e.stopped) continue;
        if (e.owner.canRun && !e.owner.canRun()) {
            Destroy(e);
            continue;
        }
        if (Ready(e)) Resume(e);
    }
    stepping = false;
    Compact();
}

void TaskScheduler::Compact() {
    if (stepping) return;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](auto& e) { return e->stopped && !e->running; }),
                  entries.end());
}

void TaskScheduler::Clear() {
    for (auto& e : entries) Destroy(*e);
    entries.clear();
}

}  // namespace engine
