#pragma once
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Resource.h"

namespace engine {

class ResourceStore;

// A stored object tree (one object with its components and children) that Instantiate
// copies into the scene.
class Template : public Resource {
public:
    static constexpr std::string_view ResourceKind = "Template";

    explicit Template(Json objectTree) : root(std::move(objectTree)) {}
    const Json& Root() const { return root; }

private:
    Json root;
};

// Lets the store load templates from "Templates/<name>.json" and the like.
void RegisterTemplateLoader(ResourceStore& store);

}  // namespace engine
