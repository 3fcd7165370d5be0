#include "engine/platform/UrlOpener.h"

namespace engine::UrlOpener {

// Systems without POSIX processes open addresses through their own call.
bool RunsAProgram() { return false; }

Result<void> Open(const std::string&) { return Failure{"no opener program on this system"}; }

std::vector<std::string> TakeFailures() { return {}; }

}  // namespace engine::UrlOpener
