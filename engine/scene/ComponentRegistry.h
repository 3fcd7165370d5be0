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
namespace ComponentRegistry {
using Factory = std::function<std::unique_ptr<Component>()>;

void Register(std::string typeName, Factory factory);
template <class T>
void Register() {
    Register(std::string(T::StaticTypeName), [] { return std::unique_ptr<Component>(new T()); });
}
std::unique_ptr<Component> Create(std::string_view typeName);
bool IsRegistered(std::string_view typeName);
std::vector<std::string> TypeNames();
}  // namespace ComponentRegistry

}  // namespace engine
