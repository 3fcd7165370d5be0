#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A fixed set of threads that run the tasks of one job at a time. The calling thread works
// on the job too, so a pool of one thread starts no thread at all. Which thread runs which
// task is left to chance: a job whose tasks write only their own results gives the same
// output whatever the number of threads. Between the jobs of one frame the threads keep
// looking for the next job for a moment before they sleep, so that a frame's few jobs in a
// row do not each wait for sleeping threads to wake.
class WorkerPool {
public:
    // `threads` counts the caller; at least 1.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Threads() const { return static_cast<int>(workers.size()) + 1; }
    // Runs task(0) ... task(count - 1) and returns when all have finished.
    void Run(int count, const std::function<void(int)>& task);

private:
    void WorkerLoop();
    void Drain();

    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    const std::function<void(int)>* job = nullptr;
    int jobCount = 0;
    int nextTask = 0;
    int unfinished = 0;
    std::atomic<unsigned> generation = 0;
    bool stopping = false;
};

}  // namespace engine
