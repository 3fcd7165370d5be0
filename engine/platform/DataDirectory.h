#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

// The folder where the app keeps the user's own files (preferences, analytics queue).
class DataDirectory {
public:
    // `overridePath` when it is not empty (the --data-dir option), else $XDG_DATA_HOME/sorvane
    // when that variable holds an absolute path, else ~/.local/share/sorvane; when no home
    // folder is known either, "sorvane-data" under the working directory.
    static std::filesystem::path Resolve(const std::filesystem::path& overridePath = {});

    // The same choice from explicit values instead of the process environment.
    static std::filesystem::path Choose(const std::filesystem::path& overridePath, std::string_view xdgDataHome,
                                        std::string_view home);

    // Creates the folder and its parents when missing. On failure: false and an error line.
    static bool Ensure(const std::filesystem::path& directory);
};

}  // namespace engine
