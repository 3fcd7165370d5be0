#include "sdk/analytics/InstallId.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "sdk/analytics/Uuid.h"

namespace InstallId {

std::string LoadOrCreate(const std::filesystem::path& dataDirectory) {
    std::filesystem::path file = dataDirectory / FILE_NAME;
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        auto text = engine::AtomicFile::ReadSmall(file, 256);
        std::string id = text ? *text : std::string();
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        if (Uuid::IsWellFormed(id)) return id;
        engine::Log::Warning("Analytics: " + file.string() + " holds no install id; making a new one");
    }
    std::string id = Uuid::NewRandom();
    if (auto kept = engine::AtomicFile::Replace(file, id + "\n"); !kept)
        engine::Log::Warning("Analytics: the install id cannot be kept (" + kept.Error() +
                             "); it serves this run only");
    return id;
}

}  // namespace InstallId
