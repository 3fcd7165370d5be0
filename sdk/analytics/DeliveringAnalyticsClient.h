#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/analytics/AnalyticsSettings.h"
#include "sdk/analytics/EventQueueFile.h"
#include "sdk/analytics/HttpPoster.h"
#include "sdk/analytics/QueuedEvent.h"

// How the client queues and sends; the defaults are the app's.
struct DeliveryPolicy {
    size_t capacity = 1000;                      // queued events at most; the oldest go first
    size_t batchSize = 100;                      // events per request at most
    size_t sendThreshold = 20;                   // this many queued events start a send
    std::chrono::milliseconds firstRetry{2000};  // the wait after a first failure, doubled after each
    std::chrono::milliseconds longestRetry{5 * 60 * 1000};
    std::chrono::milliseconds requestTimeout{10000};
    std::chrono::milliseconds quitGrace{2000};  // what a send in flight gets at the end of the run
};

// The analytics client that delivers. Every event the user allows is appended at once to the
// durable queue in the data directory (EventQueueFile) and sent later, in batches, to a service
// of PostHog's batch API (AnalyticsSettings), by a worker thread of its own: the app's thread
// never waits for the network. A batch leaves the queue only once the service answered 2xx;
// other answers and network failures are retried after a growing, jittered wait, except a 4xx
// other than 408 and 429, which would never succeed: that batch is dropped with a warning.
// Sends start when the app asks (Flush: the pause, ForceSendEvents) and when sendThreshold
// events wait. Without usable settings events are kept (capped) and nothing is sent.
//
// Track, RegisterSuperProperty, StartTimedEvent and Recorded belong to the app's thread; the
// rest may be called from any thread.
class DeliveringAnalyticsClient final : public AnalyticsClient {
public:
    struct Counters {
        int batchesDelivered = 0;
        int eventsDelivered = 0;
        int batchesRefused = 0;  // dropped after a 4xx answer
        int failedAttempts = 0;  // network failures and answers that are retried
    };

    DeliveringAnalyticsClient(const std::filesystem::path& dataDirectory, AnalyticsSettings settings,
                              DeliveryPolicy policy = {});
    ~DeliveringAnalyticsClient() override;

    void Track(const std::string& eventName, const Properties& properties) override;
    void RegisterSuperProperty(const std::string& key, const std::string& value) override;
    void StartTimedEvent(const std::string& eventName) override;
    void Flush() override;
    const std::vector<Event>& Recorded() const override { return recorded; }

    // Whether the user allows usage statistics (false until said). While not allowed, events
    // are neither queued nor sent; switching it off deletes what waits in the queue and ends a
    // send in progress.
    void SetCollectionAllowed(bool allowed);
    bool CollectionAllowed() const;

    std::deque<QueuedEvent> Queued() const;
    const std::string& InstallId() const { return installId; }
    Counters GetCounters() const;
    // Waits until `done` holds for the counters (checked after each attempt), at most `timeout`.
    bool WaitUntil(const std::function<bool(const Counters&)>& done, std::chrono::milliseconds timeout) const;

    // The end of the run: a send in flight, or one asked for that has not started yet, gets up
    // to policy.quitGrace to finish; then the worker stops. Whatever was not delivered stays
    // queued for the next start. The destructor does this too.
    void Shutdown();

private:
    using Clock = std::chrono::steady_clock;

    void Run();
    bool SendWanted() const;
    void SendBatch(std::unique_lock<std::mutex>& lock);
    void Remove(const std::deque<QueuedEvent>& batch);
    void Keep(const char* what, engine::Result<void> written);
    std::chrono::milliseconds RetryDelay() const;

    const DeliveryPolicy policy;
    const AnalyticsSettings settings;
    const bool canSend;
    EventQueueFile file;
    std::string installId;

    // The app's thread only.
    std::vector<Event> recorded;
    Properties superProperties;
    std::map<std::string, Clock::time_point> timedEvents;

    mutable std::mutex mutex;
    std::condition_variable wake;             // work for the worker
    mutable std::condition_variable settled;  // an attempt ended, or the worker stopped
    std::deque<QueuedEvent> queue;
    size_t linesOnDisk = 0;  // the file's events, the dropped oldest ones included
    bool allowed = false;
    bool sendRequested = false;
    bool inFlight = false;
    bool stopping = false;
    bool workerDone = false;
    bool warnedFull = false;
    bool warnedWrite = false;
    int attempt = 0;  // failures since the last success
    std::optional<Clock::time_point> retryAt;
    Clock::time_point quitDeadline;
    Counters counters;
    HttpPoster poster;
    std::thread worker;
};
