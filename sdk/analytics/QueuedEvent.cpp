#include "sdk/analytics/QueuedEvent.h"

#include "sdk/analytics/Uuid.h"

engine::Json QueuedEvent::ToJson() const {
    engine::Json props = engine::Json::object();
    for (const auto& [key, value] : properties) props[key] = value;
    return {{"event", event},
            {"properties", std::move(props)},
            {"timestamp", timestamp},
            {"uuid", uuid},
            {"installId", installId}};
}

engine::Result<QueuedEvent> QueuedEvent::FromJson(const engine::Json& object) {
    if (!object.is_object()) return engine::Failure{"not a JSON object"};
    QueuedEvent e;
    for (auto [key, field] : {std::pair{"event", &e.event}, std::pair{"timestamp", &e.timestamp},
                              std::pair{"uuid", &e.uuid}, std::pair{"installId", &e.installId}}) {
        auto it = object.find(key);
        if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
            return engine::Failure{std::string("no text \"") + key + "\""};
        *field = it->get<std::string>();
    }
    if (!Uuid::IsWellFormed(e.uuid)) return engine::Failure{"\"uuid\" is not a UUID"};
    auto props = object.find("properties");
    if (props == object.end() || !props->is_object()) return engine::Failure{"no object \"properties\""};
    for (auto it = props->begin(); it != props->end(); ++it) {
        if (!it->is_string()) return engine::Failure{"the property \"" + it.key() + "\" is not a text"};
        e.properties[it.key()] = it->get<std::string>();
    }
    return e;
}
