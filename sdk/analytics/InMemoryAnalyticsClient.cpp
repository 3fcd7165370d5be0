#include "sdk/analytics/InMemoryAnalyticsClient.h"

namespace {
AnalyticsClient* installed = nullptr;
}

AnalyticsClient& AnalyticsClient::Current() {
    static InMemoryAnalyticsClient fallback;
    return installed ? *installed : fallback;
}

void AnalyticsClient::Install(AnalyticsClient* client) { installed = client; }

void InMemoryAnalyticsClient::Track(const std::string& eventName, const Properties& properties) {
    Properties all = superProperties;
    for (auto& [k, v] : properties) all[k] = v;
    events.push_back({eventName, std::move(all)});
}

void InMemoryAnalyticsClient::RegisterSuperProperty(const std::string& key, const std::string& value) {
    superProperties[key] = value;
}

void InMemoryAnalyticsClient::StartTimedEvent(const std::string& eventName) { timedEvents.push_back(eventName); }
