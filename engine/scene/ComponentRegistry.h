#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// Creates components by their registered type name. Types are registered explicitly at
// start-up (RegisterEngineTypes, then the app's own), never by static self-registration,
// which a linker may drop.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    static void Register() {
        Register(std::string(T::StaticTypeName), [] { return std::unique_ptr<Component>(new T()); });
    }
    static void Register(std::string typeName, Factory factory);
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static bool IsRegistered(std::string_view typeName);
    static std::vector<std::string> TypeNames();
};

}  // namespace engine
