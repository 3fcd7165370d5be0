#pragma once
#include <string>

#include "engine/core/Result.h"

namespace engine {

// A shared library loaded while the program runs, for a dependency that only one seldom-used
// part needs: linking it would make every start map it and its own dependencies. Opened by
// its file name as the system's loader finds it (its SONAME on Linux, "libaubio.so.5"), with
// every symbol bound at once, and kept loaded until the program ends (what it hands out may
// live in static objects). Systems without run-time loading report it as not available.
class SharedLibrary {
public:
    // Loads the library, or says why it could not be found or loaded.
    static Result<SharedLibrary> Open(const std::string& fileName);

    // The address of an exported function or object, or a failure naming it and the library.
    Result<void*> Symbol(const char* name) const;
    // Sets `function` to the exported function `name`, or fails as Symbol does.
    template <class Function>
    Result<void> Bind(const char* name, Function& function) const {
        Result<void*> address = Symbol(name);
        if (!address) return Failure{address.Error()};
        function = reinterpret_cast<Function>(*address);
        return {};
    }

    const std::string& FileName() const { return fileName; }

private:
    SharedLibrary(std::string fileName, void* handle) : fileName(std::move(fileName)), handle(handle) {}

    std::string fileName;
    void* handle = nullptr;
};

}  // namespace engine
