#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "sdk/analytics/AnalyticsClient.h"

// The app's reports to the analytics client: static event operations callable from anywhere,
// and a component that registers the app's name at its first frame and sends the queue
// when the app goes to the background.
class AnalyticsManager : public engine::Component {
    SORVANE_COMPONENT(AnalyticsManager)
public:
    void Start() override;
    void OnApplicationPause(bool paused) override;

    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const AnalyticsClient::Properties& args);
    static void LogEvent(const std::string& eventName, const std::string& key, const std::string& value);
    static void StartTimedEvent(const std::string& eventName);
    static void ForceSendEvents();
};
