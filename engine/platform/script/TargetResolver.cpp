#include "engine/platform/script/TargetResolver.h"

#include <regex>

#include "engine/scene/Component.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Every component of a type name, active ones first, in hierarchy order.
std::vector<Component*> ComponentsOfType(const World& world, const std::string& type) {
    std::vector<Component*> active, inactive;
    world.ForEachObject([&](GameObject& o) {
        for (auto& c : o.Components())
            if (c->TypeName() == type) (o.ActiveInHierarchy() ? active : inactive).push_back(c.get());
    });
    active.insert(active.end(), inactive.begin(), inactive.end());
    return active;
}

Json FieldsOf(Component& c) {
    WriteContext ctx;
    ctx.includeRuntime = true;
    ctx.resourceNames = true;
    return SceneDocument::WriteComponentFields(c, ctx);
}

std::string AsText(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

}  // namespace

Result<GameObject*> TargetResolver::Resolve(const Json& target) const {
    if (!target.is_string()) return Failure{"a target must be a string"};
    std::string text = target.get<std::string>();
    static const std::regex field(R"(^([A-Za-z_]\w*)\.([A-Za-z_]\w*)(?:\[(\d+)\])?$)");
    static const std::regex value(R"(^([A-Za-z_]\w*)\[([A-Za-z_]\w*)=(.*)\]$)");
    std::smatch m;
    if (std::regex_match(text, m, field) && text.find('/') == std::string::npos) {
        int index = m[3].matched ? std::stoi(m[3].str()) : -1;
        return ByField(m[1].str(), m[2].str(), index);
    }
    if (std::regex_match(text, m, value)) return ByValue(m[1].str(), m[2].str(), m[3].str());
    if (GameObject* o = ByPath(text)) return o;
    return Failure{"no object at '" + text + "'"};
}

GameObject* TargetResolver::ByPath(const std::string& path) const {
    for (Scene* s : world.LoadedScenes())
        if (GameObject* o = s->FindByPath(path)) return o;
    return nullptr;
}

Result<GameObject*> TargetResolver::ByField(const std::string& type, const std::string& field, int index) const {
    auto components = ComponentsOfType(world, type);
    if (components.empty()) return Failure{"no component " + type};
    Json fields = FieldsOf(*components.front());
    auto it = fields.find(field);
    if (it == fields.end()) return Failure{type + " has no field " + field};
    const Json* ref = &*it;
    if (index >= 0) {
        if (!ref->is_array() || size_t(index) >= ref->size())
            return Failure{type + "." + field + " has no item " + std::to_string(index)};
        ref = &(*ref)[size_t(index)];
    }
    if (!ref->is_string()) return Failure{type + "." + field + " does not name an object"};
    GameObject* o = ByPath(ref->get<std::string>());
    if (!o) return Failure{type + "." + field + " points at '" + ref->get<std::string>() + "', which does not exist"};
    return o;
}

Result<GameObject*> TargetResolver::ByValue(const std::string& type, const std::string& field,
                                            const std::string& value) const {
    for (Component* c : ComponentsOfType(world, type)) {
        if (!c->GetGameObject()->ActiveInHierarchy()) continue;
        Json fields = FieldsOf(*c);
        auto it = fields.find(field);
        if (it != fields.end() && AsText(*it) == value) return c->GetGameObject();
    }
    return Failure{"no active " + type + " with " + field + " = " + value};
}

}  // namespace engine
