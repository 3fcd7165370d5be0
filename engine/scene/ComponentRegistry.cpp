#include "engine/scene/ComponentRegistry.h"

#include <map>

#include "engine/scene/Component.h"

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    Factories()[std::move(typeName)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    auto& f = Factories();
    auto it = f.find(typeName);
    return it == f.end() ? nullptr : it->second();
}

bool ComponentRegistry::IsRegistered(std::string_view typeName) {
    return Factories().find(typeName) != Factories().end();
}

std::vector<std::string> ComponentRegistry::TypeNames() {
    std::vector<std::string> names;
    for (auto& [name, f] : Factories()) names.push_back(name);
    return names;
}

}  // namespace engine
