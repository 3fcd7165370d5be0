#pragma once
#include <filesystem>
#include <string_view>

#include "engine/platform/AppIdentity.h"

namespace engine {

// The folder where the app keeps the user's own files (preferences, analytics queue).
class DataDirectory {
public:
    // `overridePath` when it is not empty (the --data-dir option), else $XDG_DATA_HOME/<folder>
    // when that variable holds an absolute path, else ~/.local/share/<folder>; when no home
    // folder is known either, "<folder>-data" under the working directory. The folder's name
    // is the app's.
    static std::filesystem::path Resolve(const AppIdentity& app, const std::filesystem::path& overridePath = {});

    // The same choice from explicit values instead of the process environment.
    static std::filesystem::path Choose(const std::filesystem::path& overridePath, std::string_view xdgDataHome,
                                        std::string_view home, std::string_view folder);

    // Creates the folder and its parents when missing. On failure: false and an error line.
    static bool Ensure(const std::filesystem::path& directory);
};

}  // namespace engine
