#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace engine {

// The whole content of a file, byte for byte; a failure names the file when it cannot be
// opened or read.
Result<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace engine
