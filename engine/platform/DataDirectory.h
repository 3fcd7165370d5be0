#pragma once
#include <filesystem>
#include <string_view>

#include "engine/platform/AppIdentity.h"

namespace engine {

// The folder where the app keeps the user's own files (preferences, analytics queue).
namespace DataDirectory {
// `overridePath` when it is not empty (the --data-dir option). Otherwise, on POSIX systems,
// $XDG_DATA_HOME/<folder> when that variable holds an absolute path, else
// ~/.local/share/<folder>; elsewhere %APPDATA%\<folder>; when no home folder is known either,
// "<folder>-data" under the working directory. The folder's name is the app's.
std::filesystem::path Resolve(const AppIdentity& app, const std::filesystem::path& overridePath = {});

// The POSIX choice from explicit values instead of the process environment.
std::filesystem::path Choose(const std::filesystem::path& overridePath, std::string_view xdgDataHome,
                             std::string_view home, std::string_view folder);

// Creates the folder and its parents when missing. On failure: false and an error line.
bool Ensure(const std::filesystem::path& directory);
}  // namespace DataDirectory

}  // namespace engine
