// The sorvane executable: parses the command line, sets up the app on the chosen host
// (window, offscreen or headless) and runs it interactively or through a scripted session.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/AppIdentity.h"
#include "app/AppOptions.h"
#include "app/AppRuntime.h"
#include "app/chart_views/ChartExport.h"
#include "app/common/Constants.h"
#include "engine/audio/FileCapture.h"
#include "engine/core/DescribeException.h"
#include "engine/host/Host.h"
#include "engine/platform/ExecutableFolder.h"
#include "engine/platform/MemoryPolicy.h"
#include "engine/platform/script/ScriptRunner.h"
#include "engine/platform/sdl/SdlAudioCapture.h"

namespace {

// The packaged assets: --assets, or the folder "assets" beside the executable.
engine::Result<std::filesystem::path> AssetsFolder(const AppOptions& options, const char* argv0) {
    if (!options.assetsDir.empty()) return std::filesystem::path(options.assetsDir);
    auto folder = engine::ExecutableFolder(argv0);
    if (!folder) return engine::Failure{folder.Error() + "; name the assets with --assets DIR"};
    return *folder / "assets";
}

int RunScript(const AppOptions& options, engine::Host& host, AppRuntime& runtime) {
    engine::ScriptRunner runner(host, runtime.World(), [&] { return runtime.Dump(host.GetPlatform()); });
    if (options.script == "-") return runner.Run(std::cin, "<stdin>");
    std::error_code ignored;
    if (std::filesystem::is_directory(options.script, ignored)) {
        std::cerr << "sorvane: --script names a folder, not a script: '" << options.script << "'\n";
        return 2;
    }
    std::ifstream file(options.script);
    if (!file) {
        std::cerr << "sorvane: cannot read the script '" << options.script << "'\n";
        return 2;
    }
    return runner.Run(file, options.script);
}

}  // namespace

int main(int argc, char** argv) {
    engine::ReturnLargeFreedBlocks();
    engine::Result<AppOptions> options = AppOptions::Parse(argc, argv);
    if (!options) {
        std::cerr << "sorvane: " << options.Error() << "\n" << AppOptions::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << AppOptions::Usage();
        return 0;
    }
    if (options->version) {
        std::cout << "sorvane " << SORVANE_VERSION << "\n";
        return 0;
    }
    engine::Result<std::filesystem::path> assets = AssetsFolder(*options, argv[0]);
    if (!assets) {
        std::cerr << "sorvane: " << assets.Error() << "\n";
        return 2;
    }
    try {
        AppRuntime runtime(*options, *assets);
        if (options->exportChart)
            return ChartExport::FromCommandLine(*options->exportChart,
                                                runtime.Preferences().GetInt(Constants::ACTIVE_NAMING_PROPERTY_KEY,
                                                                             Constants::DEFAULT_NAMING_PROPERTY));
        engine::HostSettings settings = options->host;
        settings.title = SORVANE_IDENTITY.name;
        settings.iconFile = *assets / "Sprites/Logo/Logo_Emblem.svg";
        settings.windowPlacementFile = runtime.DataDirectory() / "window.json";
        std::unique_ptr<engine::Host> host = engine::MakeHost(settings, runtime.World(), runtime.Mixer());
        // What the listening mode hears: the file given in the microphone's place, or the
        // microphone itself in a window (opened only while listening).
        std::unique_ptr<engine::AudioCapture> capture;
        if (!options->micFile.empty())
            capture = std::make_unique<engine::FileCapture>(options->micFile);
        else if (settings.mode == engine::HostSettings::Mode::Window)
            capture = std::make_unique<engine::SdlAudioCapture>();
        runtime.Start(host->GetPlatform());
        if (!options->script.empty()) return RunScript(*options, *host, runtime);
        host->RunInteractive();
        return 0;
    } catch (...) {
        std::cerr << "sorvane: " << engine::DescribeException() << "\n";
        return 1;
    }
}
