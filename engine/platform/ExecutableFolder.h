#pragma once
#include <filesystem>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// The folder that holds the running executable, for the files shipped beside it. On Linux and
// Android the system says where the executable is; elsewhere, or when the system cannot say,
// the folder comes from the program's first argument (argv[0]).
Result<std::filesystem::path> ExecutableFolder(std::string_view argv0);

// The folder as the first argument names it: made absolute against the working directory. A
// bare name (the program was found through PATH) names no folder: that is a failure.
Result<std::filesystem::path> ExecutableFolderFromArgument(std::string_view argv0);

}  // namespace engine
