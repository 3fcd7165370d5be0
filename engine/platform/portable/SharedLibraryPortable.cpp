#include "engine/platform/SharedLibrary.h"

namespace engine {

// Systems without POSIX run-time loading: every library is reported missing.
Result<SharedLibrary> SharedLibrary::Open(const std::string& fileName) {
    return Failure{fileName + ": loading libraries at run time is not available on this system"};
}

Result<void*> SharedLibrary::Symbol(const char* name) const {
    return Failure{fileName + " has no " + name + ": loading at run time is not available"};
}

}  // namespace engine
