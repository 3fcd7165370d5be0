#include <dlfcn.h>

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

std::string LastLoaderError() {
    const char* error = dlerror();
    return error ? error : "unknown error";
}

}  // namespace

Result<SharedLibrary> SharedLibrary::Open(const std::string& fileName) {
    // RTLD_LOCAL: its symbols serve only the lookups below, never the rest of the program.
    void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return Failure{LastLoaderError()};
    return SharedLibrary(fileName, handle);
}

Result<void*> SharedLibrary::Symbol(const char* name) const {
    dlerror();
    void* address = dlsym(handle, name);
    if (!address) return Failure{fileName + " has no " + name + ": " + LastLoaderError()};
    return address;
}

}  // namespace engine
