#include "engine/platform/ExecutableFolder.h"

#include <optional>
#include <string>
#include <system_error>

#include "engine/platform/OperatingSystem.h"

namespace engine {

namespace {

// The executable's own path as the system knows it, where the system says: Linux and Android
// keep a link to it for every process.
std::optional<std::filesystem::path> ExecutablePath() {
    OperatingSystem system = ThisOperatingSystem();
    if (system != OperatingSystem::Linux && system != OperatingSystem::Android) return std::nullopt;
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return self;
}

}  // namespace

Result<std::filesystem::path> ExecutableFolder(std::string_view argv0) {
    if (auto self = ExecutablePath()) return self->parent_path();
    return ExecutableFolderFromArgument(argv0);
}

Result<std::filesystem::path> ExecutableFolderFromArgument(std::string_view argv0) {
    std::filesystem::path given(argv0);
    if (!given.has_parent_path())
        return Failure{"cannot tell which folder holds the program '" + std::string(argv0) + "'"};
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(given, error);
    if (error) return Failure{"cannot tell which folder holds '" + std::string(argv0) + "': " + error.message()};
    return absolute.parent_path();
}

}  // namespace engine
