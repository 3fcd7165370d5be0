// The sorvane executable: parses the command line, sets up the app on the chosen host
// (window, offscreen or headless) and runs it interactively or through a scripted session.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/AppOptions.h"
#include "app/AppRuntime.h"
#include "engine/host/Host.h"
#include "engine/platform/script/ScriptRunner.h"

namespace {

std::filesystem::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path();
}

int RunScript(const AppOptions& options, engine::Host& host, AppRuntime& runtime) {
    engine::ScriptRunner runner(host, runtime.World(), [&] { return runtime.Dump(host.GetPlatform()); });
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
    try {
        AppRuntime runtime(*options, ExecutableDir(argv[0]));
        engine::HostSettings settings = options->host;
        settings.title = "Sorvane";
        std::unique_ptr<engine::Host> host = engine::MakeHost(settings, runtime.World(), runtime.Mixer());
        runtime.Start(host->GetPlatform());
        if (!options->script.empty()) return RunScript(*options, *host, runtime);
        host->RunInteractive();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "sorvane: " << e.what() << "\n";
        return 1;
    }
}
