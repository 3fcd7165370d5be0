#pragma once
// Shared pieces of the SDK tests: a temporary data folder and the analytics batches a local
// server received, read back as JSON.
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "LocalHttpServer.h"
#include "engine/core/Json.h"

namespace sdktest {

// A folder under the system's temporary folder, removed at the end.
class TempFolder {
public:
    // Under `parent`, or the system's temporary folder when it is empty.
    explicit TempFolder(const std::filesystem::path& parent = {}) {
        static int serial = 0;
        path = (parent.empty() ? std::filesystem::temp_directory_path() : parent) /
               ("sorvane-sdk-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// The events of every batch request the server received (from a request on), in order, each
// with its request's index.
struct ReceivedEvent {
    size_t request;
    engine::Json event;
};

inline std::vector<ReceivedEvent> ReceivedEvents(const LocalHttpServer& server, size_t fromRequest = 0) {
    std::vector<ReceivedEvent> events;
    auto requests = server.Requests();
    for (size_t i = fromRequest; i < requests.size(); ++i) {
        engine::Json body = engine::Json::parse(requests[i].body, nullptr, false);
        if (!body.is_object() || !body.contains("batch")) continue;
        for (const auto& e : body["batch"]) events.push_back({i, e});
    }
    return events;
}

}  // namespace sdktest
