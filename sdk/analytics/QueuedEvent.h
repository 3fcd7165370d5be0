#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Result.h"

// One recorded event as the durable queue keeps it and the service receives it: its name, its
// properties (the registered ones included), when it happened (ISO 8601, UTC), a random id of
// its own and the install's anonymous id. Nothing else about the device or the user.
struct QueuedEvent {
    std::string event;
    std::map<std::string, std::string> properties;
    std::string timestamp;
    std::string uuid;
    std::string installId;

    engine::Json ToJson() const;
    // The event of a queue line's object; the failure names what is missing or of the wrong kind.
    static engine::Result<QueuedEvent> FromJson(const engine::Json& object);

    bool operator==(const QueuedEvent&) const = default;
};
