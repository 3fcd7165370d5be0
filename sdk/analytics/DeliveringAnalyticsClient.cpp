/*
 * Queues analytics events in memory and in a file, and sends them in batches from a worker thread.
 * Track adds an event to both copies and raises sendRequested once enough wait; Run acts on that
 * flag and has SendBatch post the front of the queue, removing it after a final answer. One mutex
 * guards the queue, the flags and the counters, and it is released while a request is out. The
 * worker sleeps on `wake`, while WaitUntil and Shutdown sleep on `settled`.
 */
#include "sdk/analytics/DeliveringAnalyticsClient.h"

#include <algorithm>
#include <random>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "sdk/analytics/InstallId.h"
#include "sdk/analytics/PostHogBatch.h"
#include "sdk/analytics/Uuid.h"

namespace {

// Events dropped from a full queue stay in the file until this many more have been appended;
// then the file is rewritten without them.
constexpr size_t COMPACTION_SLACK = 100;

// Decides whether a batch is given up: 400 or 401 drops it, while 408, 429, 503 and even an
// unfollowed redirect such as 302 leave it queued for a retry.
bool Refused(long status) { return status >= 400 && status < 500 && status != 408 && status != 429; }

}  // namespace

// Members are initialised in the order of their declaration, and canSend relies on it: it reads
// the member `settings` after `s` was moved there. The body uses the guarded state without the
// lock, which holds only because the worker starts as the last step.
DeliveringAnalyticsClient::DeliveringAnalyticsClient(const std::filesystem::path& dataDirectory, AnalyticsSettings s,
                                                     DeliveryPolicy p)
    : policy(p),
      settings(std::move(s)),
      canSend(settings.Problem().empty()),
      file(dataDirectory / EventQueueFile::FILE_NAME),
      installId(InstallId::LoadOrCreate(dataDirectory)) {
    if (auto contents = file.Load()) {
        queue = std::move(contents->events);
        if (contents->badLines > 0)
            engine::Log::Warning("Analytics: " + std::to_string(contents->badLines) +
                                 " unreadable line(s) of the queue were skipped");
    } else {
        engine::Log::Warning("Analytics: " + contents.Error() + "; starting with an empty queue");
    }
    linesOnDisk = queue.size();
    // The file can hold more than the capacity, because dropped events stay in it until a
    // compaction. With 1050 events read and a capacity of 1000, the 50 at the front, the oldest,
    // go.
    if (queue.size() > policy.capacity) {
        queue.erase(queue.begin(), queue.end() - static_cast<std::ptrdiff_t>(policy.capacity));
        Keep("queue", file.Rewrite(queue));
        linesOnDisk = queue.size();
    }
    // Events left from an earlier run count towards the threshold, but SendWanted holds them back
    // until collection is allowed.
    sendRequested = queue.size() >= policy.sendThreshold;
    if (!canSend) {
        engine::Log::Info("Analytics: events are kept on this device and not sent: " + settings.Problem());
        return;
    }
    engine::Log::Info("Analytics: events go to " + settings.EndpointForLog());
    if (settings.SendsInTheClear())
        engine::Log::Warning("Analytics: the endpoint is not HTTPS; events and the key travel unencrypted");
    worker = std::thread([this] { Run(); });
}

DeliveringAnalyticsClient::~DeliveringAnalyticsClient() { Shutdown(); }

void DeliveringAnalyticsClient::RegisterSuperProperty(const std::string& key, const std::string& value) {
    superProperties[key] = value;
}

void DeliveringAnalyticsClient::StartTimedEvent(const std::string& eventName) { timedEvents[eventName] = Clock::now(); }

void DeliveringAnalyticsClient::Track(const std::string& eventName, const Properties& properties) {
    Properties all = superProperties;
    // Copied second, so the event's own value wins over a registered property of the same key.
    for (const auto& [key, value] : properties) all[key] = value;
    if (auto timed = timedEvents.find(eventName); timed != timedEvents.end()) {
        std::chrono::duration<double> seconds = Clock::now() - timed->second;
        all["$duration"] = std::to_string(seconds.count());
        // The start time is used up here: a second event of this name carries no duration unless
        // StartTimedEvent is called again.
        timedEvents.erase(timed);
    }
    // Recorded before the consent check, so Recorded also lists events that are never queued. It
    // needs no lock, being the app thread's own.
    recorded.push_back({eventName, all});

    std::lock_guard lock(mutex);
    if (!allowed) return;
    QueuedEvent event{eventName, std::move(all), engine::WallClock::Iso8601(engine::WallClock::Now()),
                      Uuid::NewRandom(), installId};
    if (EventQueueFile::Line(event).size() > EventQueueFile::MAX_LINE_BYTES) {
        engine::Log::Warning("Analytics: the event \"" + eventName + "\" is too large to queue; left out");
        return;
    }
    if (queue.size() >= policy.capacity) {
        queue.pop_front();
        if (!warnedFull)
            engine::Log::Warning("Analytics: the queue is full (" + std::to_string(policy.capacity) +
                                 " events); the oldest are dropped");
        warnedFull = true;
    }
    queue.push_back(event);
    Keep("event", file.Append(event));
    // Dropping from memory leaves the line on disk, so the file grows while the queue stays full.
    // With a capacity of 1000 the append that makes 1101 lines triggers the rewrite, which brings
    // the file back to 1000.
    if (++linesOnDisk > policy.capacity + COMPACTION_SLACK) {
        Keep("queue", file.Rewrite(queue));
        linesOnDisk = queue.size();
    }
    if (queue.size() >= policy.sendThreshold) {
        sendRequested = true;
        wake.notify_all();
    }
}

// Reports only the first failed write of the run; later ones are silent, and the queue in memory
// carries on either way. Apart from the constructor, callers hold the mutex, which guards
// warnedWrite.
void DeliveringAnalyticsClient::Keep(const char* what, engine::Result<void> written) {
    if (written || warnedWrite) return;
    warnedWrite = true;
    engine::Log::Error(std::string("Analytics: the ") + what + " could not be written to " + file.Path().string() +
                       " (" + written.Error() + "); queued events may not outlive this run");
}

void DeliveringAnalyticsClient::Flush() {
    std::lock_guard lock(mutex);
    // The app is going to the background, where it may be ended without notice: the queue
    // goes to the disk now.
    Keep("queue", file.Sync());
    if (!allowed || !canSend || queue.empty()) return;
    // Asks for a send however few events wait. It does not shorten a retry wait: the worker wakes,
    // finds retryAt still ahead and sleeps again.
    sendRequested = true;
    wake.notify_all();
}

void DeliveringAnalyticsClient::SetCollectionAllowed(bool value) {
    std::lock_guard lock(mutex);
    allowed = value;
    if (value) {
        sendRequested = sendRequested || queue.size() >= policy.sendThreshold;
        wake.notify_all();
        return;
    }
    // The retry state goes with the queue, so that allowing collection again does not inherit an
    // old wait.
    sendRequested = false;
    retryAt.reset();
    attempt = 0;
    // inFlight is set together with the poster's Reset under this mutex, so the abort cannot be
    // undone by the post it is meant to end.
    if (inFlight) poster.Abort();
    if (queue.empty()) return;
    engine::Log::Info("Analytics: usage statistics are off; " + std::to_string(queue.size()) +
                      " queued event(s) deleted");
    queue.clear();
    Keep("queue", file.Rewrite(queue));
    linesOnDisk = 0;
}

bool DeliveringAnalyticsClient::CollectionAllowed() const {
    std::lock_guard lock(mutex);
    return allowed;
}

std::deque<QueuedEvent> DeliveringAnalyticsClient::Queued() const {
    std::lock_guard lock(mutex);
    return queue;
}

DeliveringAnalyticsClient::Counters DeliveringAnalyticsClient::GetCounters() const {
    std::lock_guard lock(mutex);
    return counters;
}

bool DeliveringAnalyticsClient::WaitUntil(const std::function<bool(const Counters&)>& done,
                                          std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex);
    // `done` runs with the mutex held, so it must judge by the counters it is given; calling
    // GetCounters or Queued from it would lock the mutex twice.
    return settled.wait_for(lock, timeout, [&] { return done(counters); });
}

bool DeliveringAnalyticsClient::SendWanted() const { return sendRequested && allowed && !queue.empty(); }

std::chrono::milliseconds DeliveringAnalyticsClient::RetryDelay() const {
    thread_local std::mt19937 random{std::random_device{}()};
    double delay = static_cast<double>(policy.firstRetry.count());
    // The first failure gives attempt 1 and no doubling. With the default policy attempt 3 doubles
    // twice, to 8000 ms, and waits 4000 to 8000 ms after the jitter; attempt 9 would reach 512000
    // ms and is cut to 300000.
    for (int i = 1; i < attempt && delay < policy.longestRetry.count(); ++i) delay *= 2;
    delay = std::min(delay, static_cast<double>(policy.longestRetry.count()));
    // Between half and all of the delay, so that many apps that failed together do not retry together.
    delay *= std::uniform_real_distribution<double>(0.5, 1.0)(random);
    return std::chrono::milliseconds(static_cast<long long>(delay));
}

// The lock is held throughout except while waiting and during the post. Each pass works out the
// state afresh, so a spurious or outdated wake-up does no harm.
void DeliveringAnalyticsClient::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        Clock::time_point now = Clock::now();
        bool waitingToRetry = retryAt && now < *retryAt;
        // When stopping, a send that is due may still run until the deadline, but a retry wait is
        // not sat out: those events stay in the file.
        if (stopping && (!SendWanted() || waitingToRetry || now >= quitDeadline)) break;
        if (!SendWanted()) {
            wake.wait(lock);
        } else if (waitingToRetry) {
            wake.wait_until(lock, *retryAt);
        } else {
            SendBatch(lock);
            settled.notify_all();
        }
    }
    workerDone = true;
    settled.notify_all();
}

void DeliveringAnalyticsClient::SendBatch(std::unique_lock<std::mutex>& lock) {
    size_t count = std::min(policy.batchSize, queue.size());
    // A copy, because the queue may be changed by Track or SetCollectionAllowed while the lock is
    // released for the post.
    std::deque<QueuedEvent> batch(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
    inFlight = true;
    poster.Reset();  // under the lock, so that an abort from now on ends this post
    lock.unlock();
    engine::Result<long> status =
        poster.Post(settings.BatchUrl(), PostHogBatch::Body(settings.apiKey, batch), policy.requestTimeout);
    lock.lock();
    inFlight = false;
    if (status && *status >= 200 && *status < 300) {
        Remove(batch);
        ++counters.batchesDelivered;
        counters.eventsDelivered += static_cast<int>(count);
        attempt = 0;
        retryAt.reset();
    } else if (status && Refused(*status)) {
        Remove(batch);
        ++counters.batchesRefused;
        // Only this batch is lost; the failure count and any retry time are left as they were.
        engine::Log::Warning("Analytics: the service refused a batch of " + std::to_string(count) + " event(s) (HTTP " +
                             std::to_string(*status) + "); it was dropped");
    } else if (allowed && !(stopping && Clock::now() >= quitDeadline)) {
        ++counters.failedAttempts;
        ++attempt;
        std::chrono::milliseconds delay = RetryDelay();
        retryAt = Clock::now() + delay;
        std::string why = status ? "HTTP " + std::to_string(*status) : status.Error();
        std::string line =
            "Analytics: sending failed (" + why + "); retrying in " + std::to_string(delay.count()) + " ms";
        attempt == 1 ? engine::Log::Warning(line) : engine::Log::Info(line);
    }
    // The request stands until the queue is empty, so one Flush of 250 events goes out as batches
    // of 100, 100 and 50.
    if (queue.empty()) sendRequested = false;
}

void DeliveringAnalyticsClient::Remove(const std::deque<QueuedEvent>& batch) {
    std::set<std::string> sent;
    for (const QueuedEvent& e : batch) sent.insert(e.uuid);
    // Matched by uuid and not by position: during the post a full queue may have lost events from
    // its front, or the queue may have been cleared and refilled.
    std::erase_if(queue, [&](const QueuedEvent& e) { return sent.count(e.uuid) > 0; });
    Keep("queue", file.Rewrite(queue));
    linesOnDisk = queue.size();
    if (queue.size() < policy.capacity) warnedFull = false;
}

void DeliveringAnalyticsClient::Shutdown() {
    std::unique_lock lock(mutex);
    if (stopping) return;
    // Done before the check for a worker, so the events also reach the disk when sending is not
    // possible.
    Keep("queue", file.Sync());
    if (!worker.joinable()) return;
    stopping = true;
    quitDeadline = Clock::now() + policy.quitGrace;
    wake.notify_all();
    // The wait releases the mutex, which lets the worker finish its batch. Past the deadline the
    // abort ends the post, and Run then leaves its loop.
    if (!settled.wait_until(lock, quitDeadline, [&] { return workerDone; })) poster.Abort();
    // The worker needs the mutex to leave SendBatch and Run, so joining with it held would hang.
    lock.unlock();
    worker.join();
}
