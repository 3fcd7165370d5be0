#include "engine/platform/DataDirectory.h"

#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

std::filesystem::path DataDirectory::Choose(const std::filesystem::path& overridePath, std::string_view xdgDataHome,
                                            std::string_view home, std::string_view folder) {
    if (!overridePath.empty()) return overridePath;
    // The XDG base directory rules ask to ignore a relative XDG_DATA_HOME.
    std::filesystem::path xdg(xdgDataHome);
    if (xdg.is_absolute()) return xdg / folder;
    if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / folder;
    return std::filesystem::path(std::string(folder) + "-data");
}

bool DataDirectory::Ensure(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (!error && std::filesystem::is_directory(directory, error)) return true;
    Log::Error("Data directory: cannot create " + directory.string() + ": " +
               (error ? error.message() : std::string("a file of that name is in the way")));
    return false;
}

}  // namespace engine
