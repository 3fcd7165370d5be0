#pragma once
#include <cstddef>
#include <set>

#include "sdk/analytics/AnalyticsClient.h"

// Keeps the events in memory only: nothing leaves the device. Each event carries the
// registered properties as they were when it was recorded. Only the latest MAX_RECORDED
// events are kept, so that a session of any length holds a bounded record.
class InMemoryAnalyticsClient : public AnalyticsClient {
public:
    static constexpr size_t MAX_RECORDED = 2000;

    void Track(const std::string& eventName, const Properties& properties) override;
    void RegisterSuperProperty(const std::string& key, const std::string& value) override;
    void StartTimedEvent(const std::string& eventName) override;
    void Flush() override { ++flushCount; }
    const std::vector<Event>& Recorded() const override { return events; }

    int FlushCount() const { return flushCount; }
    const Properties& SuperProperties() const { return superProperties; }

private:
    std::vector<Event> events;
    Properties superProperties;
    std::set<std::string> timedEvents;
    int flushCount = 0;
};
