#include "app/common/AnalyticsManager.h"

#include "app/common/AnalyticsConstants.h"

void AnalyticsManager::Start() {
    AnalyticsClient::Current().RegisterSuperProperty(AnalyticsConstants::AppName, AnalyticsConstants::AppNameValue);
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    if (paused) AnalyticsClient::Current().Flush();
}

void AnalyticsManager::LogEvent(const std::string& eventName) { AnalyticsClient::Current().Track(eventName, {}); }

void AnalyticsManager::LogEvent(const std::string& eventName, const AnalyticsClient::Properties& args) {
    AnalyticsClient::Current().Track(eventName, args);
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    AnalyticsClient::Current().Track(eventName, {{key, value}});
}

void AnalyticsManager::StartTimedEvent(const std::string& eventName) {
    AnalyticsClient::Current().StartTimedEvent(eventName);
}

void AnalyticsManager::ForceSendEvents() { AnalyticsClient::Current().Flush(); }
