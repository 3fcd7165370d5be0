#pragma once
#include <map>
#include <string>
#include <vector>

// An analytics client: records named events with string properties, adds registered
// properties to every event, and sends its queue on request.
class AnalyticsClient {
public:
    using Properties = std::map<std::string, std::string>;
    struct Event {
        std::string name;
        Properties properties;
    };

    virtual ~AnalyticsClient() = default;
    virtual void Track(const std::string& eventName, const Properties& properties) = 0;
    virtual void RegisterSuperProperty(const std::string& key, const std::string& value) = 0;
    virtual void StartTimedEvent(const std::string& eventName) = 0;
    virtual void Flush() = 0;
    // The events recorded in this run (the latest ones, when the client keeps a bounded
    // record), oldest first: what the state dump shows.
    virtual const std::vector<Event>& Recorded() const = 0;

    // The client the app reports to: the one installed through an
    // engine::ScopedCurrent<AnalyticsClient>, or an in-memory client.
    static AnalyticsClient& Current();
};
