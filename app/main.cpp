// The sorvane executable: parses the command line, sets up the app on the chosen backend
// (window, offscreen or headless) and runs it interactively or through a scripted session.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/AppHosts.h"
#include "app/AppOptions.h"
#include "app/AppRuntime.h"
#include "engine/core/Log.h"
#include "engine/platform/script/ScriptRunner.h"

namespace {

std::filesystem::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path();
}

std::unique_ptr<AppHost> MakeHost(const AppOptions& options, AppRuntime& runtime) {
    if (options.mode == AppOptions::Mode::Headless) return MakeHeadlessHost(runtime, options.width, options.height);
#ifdef SORVANE_HAVE_SDL
    if (options.mode == AppOptions::Mode::Offscreen) {
        // Offscreen sessions never need a display or a sound card.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    return MakeSdlHost(runtime, options.mode == AppOptions::Mode::Offscreen, options.width, options.height);
#else
    engine::Log::Warning("This build has no SDL backend; running headless");
    return MakeHeadlessHost(runtime, options.width, options.height);
#endif
}

int RunScript(const AppOptions& options, AppHost& host, AppRuntime& runtime) {
    engine::ScriptRunner runner(host, runtime.World());
    if (options.script == "-") return runner.Run(std::cin, "<stdin>");
    std::ifstream file(options.script);
    if (!file) {
        std::cerr << "sorvane: cannot read the script '" << options.script << "'\n";
        return 2;
    }
    return runner.Run(file, options.script);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = AppOptions::Parse(argc, argv, error);
    if (!options) {
        std::cerr << "sorvane: " << error << "\n" << AppOptions::Usage();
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
    try {
        AppRuntime runtime(*options, ExecutableDir(argv[0]));
        std::unique_ptr<AppHost> host = MakeHost(*options, runtime);
        return options->script.empty() ? host->RunInteractive() : RunScript(*options, *host, runtime);
    } catch (const std::exception& e) {
        std::cerr << "sorvane: " << e.what() << "\n";
        return 1;
    }
}
