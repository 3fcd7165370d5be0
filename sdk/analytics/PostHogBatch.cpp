#include "sdk/analytics/PostHogBatch.h"

namespace PostHogBatch {

std::string Body(const std::string& apiKey, const std::deque<QueuedEvent>& events) {
    engine::Json batch = engine::Json::array();
    for (const QueuedEvent& e : events) {
        engine::Json properties = engine::Json::object();
        for (const auto& [key, value] : e.properties) properties[key] = value;
        properties["distinct_id"] = e.installId;
        properties["$process_person_profile"] = false;
        batch.push_back(
            {{"event", e.event}, {"properties", std::move(properties)}, {"timestamp", e.timestamp}, {"uuid", e.uuid}});
    }
    return engine::Json{{"api_key", apiKey}, {"batch", std::move(batch)}}.dump();
}

}  // namespace PostHogBatch
