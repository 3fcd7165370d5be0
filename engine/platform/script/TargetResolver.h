#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Result.h"

namespace engine {

class GameObject;
class World;

// Finds the object a scripted command names:
//   "Type.field" / "Type.field[i]"  the object a component's reference field points to
//                                   (the first active component of that type)
//   "Type[field=value]"             the first active object with such a component whose
//                                   field has that value
//   "Canvas/TopBar/Play"            an object path
class TargetResolver {
public:
    // Longer targets are refused before they are looked at.
    static constexpr size_t MAX_TARGET_LENGTH = 4096;

    explicit TargetResolver(World& world) : world(world) {}
    // The object, never null; a failure that says why when nothing matches.
    Result<GameObject*> Resolve(const Json& target) const;

private:
    Result<GameObject*> ByField(const std::string& type, const std::string& field, int index) const;
    Result<GameObject*> ByValue(const std::string& type, const std::string& field, const std::string& value) const;
    GameObject* ByPath(const std::string& path) const;

    World& world;
};

}  // namespace engine
