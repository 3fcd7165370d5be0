#pragma once
#include <string>

#include "engine/core/Json.h"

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
    explicit TargetResolver(World& world) : world(world) {}
    // Null, with the reason in `error`, when nothing matches.
    GameObject* Resolve(const Json& target, std::string& error) const;

private:
    GameObject* ByField(const std::string& type, const std::string& field, int index, std::string& error) const;
    GameObject* ByValue(const std::string& type, const std::string& field, const std::string& value,
                        std::string& error) const;
    GameObject* ByPath(const std::string& path) const;

    World& world;
};

}  // namespace engine
