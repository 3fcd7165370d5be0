#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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
    std::string script;             // empty: none; "-": standard input
    std::string micFile;            // empty: the microphone; otherwise a WAV file heard in its place
    std::string analyticsEndpoint;  // empty: the data directory's analytics settings
    std::string analyticsKey;
    std::string consentRegion;  // "EEA" or "OTHER"; empty: the system locale's country decides
    std::string now;            // an ISO 8601 UTC time the clock starts at; empty: the system's

    // --export-chart: print an instrument's whole chart to a file and exit, without a window.
    struct ChartExport {
        std::string instrument;  // the data's instrument name, e.g. "AltoBaroque"
        std::string format = "pdf";
        std::string paper = "a4";
        std::string out;
    };
    std::optional<ChartExport> exportChart;
    bool help = false;
    bool version = false;

    // Parses argv; a failure that says what is wrong with a bad command line.
    static engine::Result<AppOptions> Parse(int argc, const char* const* argv);
    static std::string Usage();

private:
    // The field of an option that takes a text value (a path or a setting), or null for another.
    std::string* TextOption(std::string_view name);
};
