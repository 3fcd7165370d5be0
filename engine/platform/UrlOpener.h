#pragma once
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// Opens a web address through the system's opener program, on the systems that open them that
// way (xdg-open on Linux): run without a shell, with the address as its one argument, and
// waited for in the background, so that a failure is known even when the program starts but
// finds no browser. Elsewhere the system's own call is used (SDL's) and this opener is unused.
namespace UrlOpener {

// Whether this system opens addresses through a program that this opener runs.
bool RunsAProgram();
// Starts the opener with the address. Fails at once when the program cannot be started.
Result<void> Open(const std::string& url);
// The addresses whose opener has ended with a failure since the last call (any thread may end
// one; this is asked on the main thread).
std::vector<std::string> TakeFailures();

}  // namespace UrlOpener

}  // namespace engine
