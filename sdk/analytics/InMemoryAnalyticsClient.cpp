/*
 * Records events in a bounded list in memory, and provides the process-wide client that is used
 * while no other is installed.
 */
#include "sdk/analytics/InMemoryAnalyticsClient.h"

#include "engine/core/ScopedCurrent.h"

AnalyticsClient& AnalyticsClient::Current() {
    static InMemoryAnalyticsClient fallback;
    AnalyticsClient* installed = engine::ScopedCurrent<AnalyticsClient>::Get();
    return installed ? *installed : fallback;
}

void InMemoryAnalyticsClient::Track(const std::string& eventName, const Properties& properties) {
    Properties all = superProperties;
    for (auto& [k, v] : properties) all[k] = v;
    // At the limit the oldest event goes before the new one is added, so the list never exceeds
    // MAX_RECORDED.
    if (events.size() == MAX_RECORDED) events.erase(events.begin());
    events.push_back({eventName, std::move(all)});
}

void InMemoryAnalyticsClient::RegisterSuperProperty(const std::string& key, const std::string& value) {
    superProperties[key] = value;
}

void InMemoryAnalyticsClient::StartTimedEvent(const std::string& eventName) { timedEvents.insert(eventName); }
