#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameTask.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class TaskScheduler;

// Names a started task so that its starter can stop it. The handle reaches the scheduler
// that started the task, whichever world is current; stopping a finished task, a task whose
// scheduler is gone, or through a default-constructed handle, does nothing.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit operator bool() const { return id != 0; }
    bool IsRunning() const;
    void Stop() const;
    uint64_t Id() const { return id; }

private:
    friend class TaskScheduler;
    TaskHandle(Ref<TaskScheduler> s, uint64_t i) : scheduler(s), id(i) {}
    Ref<TaskScheduler> scheduler;
    uint64_t id = 0;
};

// Runs the frame tasks of every component. A task belongs to an owner object: it is dropped
// when the owner is gone (or when the owner's checker says it may no longer run). An Object,
// so that the handles of its tasks can tell when it is gone.
class TaskScheduler : public Object {
public:
    // Says whether the owner may still run its tasks; also gives a description for error lines.
    struct Owner {
        ObjectId id;
        std::function<bool()> canRun;           // false: the task stops for good
        std::function<std::string()> describe;  // "Type on 'object'"
    };

    TaskScheduler() = default;
    ~TaskScheduler() override;

    // Runs the task's first step now; returns a handle (empty if the task ended at once).
    TaskHandle Start(Owner owner, FrameTask task);
    void Stop(uint64_t id);
    void StopAllOf(ObjectId owner);
    bool IsRunning(uint64_t id) const;
    // Resumes every task whose wait is over and that did not begin waiting in this frame.
    void Step();
    size_t RunningCount() const;
    // Real seconds until some task may next resume: 0 when one waits for the next frame (or
    // on a condition that no longer holds), infinity when none runs or every one waits on a
    // stopped game clock or a condition that still holds.
    double SecondsUntilNextResume() const;
    void Clear();

private:
    struct Entry {
        uint64_t id;
        Owner owner;
        FrameTask::Handle coroutine;
        uint64_t suspendedFrame;
        bool running = false;
        bool stopped = false;
    };
    void Resume(Entry& entry);
    bool Ready(const Entry& entry) const;
    void Destroy(Entry& entry);
    void Compact();
    Entry* FindEntry(uint64_t id) const;

    // Boxed so that an entry stays put while a task starts further tasks.
    std::vector<std::unique_ptr<Entry>> entries;
    uint64_t nextId = 1;
    bool stepping = false;
};

}  // namespace engine
