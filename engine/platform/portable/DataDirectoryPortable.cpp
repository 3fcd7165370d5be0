// The user's data folder where there are no POSIX conventions: %APPDATA%\\<folder> on Windows,
// else "<folder>-data" under the working directory.
#include <cstdlib>

#include "engine/platform/DataDirectory.h"

namespace engine {

std::filesystem::path DataDirectory::Resolve(const AppIdentity& app, const std::filesystem::path& overridePath) {
    if (!overridePath.empty()) return overridePath;
    const char* roaming = std::getenv("APPDATA");
    if (roaming && *roaming) return std::filesystem::path(roaming) / app.folder;
    return std::filesystem::path(app.folder + "-data");
}

}  // namespace engine
