// The user's data folder on POSIX systems: the XDG base directory rules.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/platform/DataDirectory.h"

namespace engine {

namespace {

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// $HOME, or the password database's entry when HOME is unset (as under some service managers).
std::string_view HomeFolder() {
    std::string_view home = Environment("HOME");
    if (!home.empty()) return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? std::string_view(entry->pw_dir) : std::string_view();
}

}  // namespace

std::filesystem::path DataDirectory::Resolve(const AppIdentity& app, const std::filesystem::path& overridePath) {
    return Choose(overridePath, Environment("XDG_DATA_HOME"), HomeFolder(), app.folder);
}

}  // namespace engine
