#include "engine/raster/WorkerPool.h"

#include <algorithm>

namespace {

// How many times a thread without work looks for the next job (yielding its core in between)
// before it sleeps: about 50 microseconds on an idle core, against the scheduler's wake-up of
// up to a millisecond on a busy machine.
constexpr int LOOKS_BEFORE_SLEEP = 100;

}  // namespace

namespace engine {

WorkerPool::WorkerPool(int threads) {
    for (int i = 1; i < std::max(1, threads); ++i) workers.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (auto& t : workers) t.join();
}

void WorkerPool::Run(int count, const std::function<void(int)>& task) {
    if (count <= 0) return;
    if (workers.empty() || count == 1) {
        for (int i = 0; i < count; ++i) task(i);
        return;
    }
    {
        std::lock_guard lock(mutex);
        job = &task;
        jobCount = count;
        nextTask = 0;
        unfinished = count;
        ++generation;
    }
    wake.notify_all();
    Drain();
    std::unique_lock lock(mutex);
    done.wait(lock, [this] { return unfinished == 0; });
    job = nullptr;
}

// Takes tasks of the current job until none is left.
void WorkerPool::Drain() {
    std::unique_lock lock(mutex);
    while (job && nextTask < jobCount) {
        int index = nextTask++;
        const auto* current = job;
        lock.unlock();
        (*current)(index);
        lock.lock();
        if (--unfinished == 0) done.notify_all();
    }
}

void WorkerPool::WorkerLoop() {
    unsigned seen = 0;
    for (;;) {
        for (int look = 0; look < LOOKS_BEFORE_SLEEP && generation.load() == seen; ++look) std::this_thread::yield();
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return stopping || (generation != seen && job); });
            if (stopping) return;
            seen = generation;
        }
        Drain();
    }
}

}  // namespace engine
