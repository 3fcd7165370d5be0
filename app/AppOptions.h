#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/host/Host.h"
#include "engine/scene/SceneDocument.h"

// The command line of the sorvane executable.
struct AppOptions {
    // Longer option values are refused before they are looked at.
    static constexpr size_t MAX_VALUE_BYTES = 64 * 1024;

    engine::HostSettings host;  // the mode and the screen size; the title is the app's
    std::string dataDir;        // empty: the user data directory
    std::string assetsDir;      // empty: "assets" beside the executable
    std::string scene;          // empty: the first scene
    std::string language;       // empty: the system locale
    std::vector<engine::FieldOverride> overrides;
    std::string script;  // empty: none; "-": standard input
    bool help = false;
    bool version = false;

    // Parses argv; a failure that says what is wrong with a bad command line.
    static engine::Result<AppOptions> Parse(int argc, const char* const* argv);
    static std::string Usage();
};
