#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonFieldWriter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

std::vector<FieldOverride>& Overrides() {
    static std::vector<FieldOverride> overrides;
    return overrides;
}

// Builds objects from document entries in three passes: the objects and their components,
// then every component's fields, then the references between them.
class Builder {
public:
    Builder(ReadContext& context, Scene& target) : ctx(context), scene(target) {}

    GameObject* Build(const Json& entry, GameObject* parent, const std::string& where);
    void ReadFields();
    void ResolveReferences(const std::function<GameObject*(const std::string&)>& findInDocument);

private:
    struct Built {
        Ref<Component> component;
        const Json* entry;
        std::string where;
    };
    void BuildComponents(GameObject& object, const Json& list);
    void Remember(const Json& entry, ObjectId newId);

    ReadContext& ctx;
    Scene& scene;
    std::vector<Built> built;
    std::map<uint64_t, ObjectId> copies;  // id in the original tree -> id of the copy
};

void Builder::Remember(const Json& entry, ObjectId newId) {
    auto it = entry.find("$id");
    if (ctx.encoding == RefEncoding::CloneId && it != entry.end() && it->is_number_unsigned())
        copies[it->get<uint64_t>()] = newId;
}

GameObject* Builder::Build(const Json& entry, GameObject* parent, const std::string& where) {
    if (!entry.is_object()) {
        ctx.Error(where, "an object entry must be a JSON object");
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = entry.find("name"); it != entry.end()) {
        if (it->is_string())
            name = it->get<std::string>();
        else
            ctx.Error(where + ".name", "expected a string");
    }
    GameObject* object = scene.CreateObject(name, parent);
    std::string path = object->Path();
    if (auto it = entry.find("tag"); it != entry.end()) {
        if (it->is_string())
            object->SetTag(it->get<std::string>());
        else
            ctx.Error(path + ".tag", "expected a string");
    }
    if (auto it = entry.find("active"); it != entry.end()) {
        if (it->is_boolean())
            object->SetActive(it->get<bool>());
        else
            ctx.Error(path + ".active", "expected true or false");
    }
    Remember(entry, object->Id());
    if (auto it = entry.find("components"); it != entry.end()) {
        if (it->is_array())
            BuildComponents(*object, *it);
        else
            ctx.Error(path + ".components", "expected a list");
    }
    if (auto it = entry.find("children"); it != entry.end()) {
        if (!it->is_array()) {
            ctx.Error(path + ".children", "expected a list");
        } else {
            for (size_t i = 0; i < it->size(); ++i)
                Build((*it)[i], object, path + ".children[" + std::to_string(i) + "]");
        }
    }
    return object;
}

void Builder::BuildComponents(GameObject& object, const Json& list) {
    std::string path = object.Path();
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        std::string where = path + ".components[" + std::to_string(i) + "]";
        auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || type == entry.end() || !type->is_string()) {
            ctx.Error(where, "a component entry needs a \"type\"");
            continue;
        }
        std::string typeName = type->get<std::string>();
        Component* c = typeName == "Transform" ? static_cast<Component*>(object.GetTransform()) : object.AddComponent(typeName);
        if (!c) {
            ctx.Error(where, "unknown component type '" + typeName + "'");
            continue;
        }
        if (auto en = entry.find("enabled"); en != entry.end()) {
            if (en->is_boolean())
                c->SetEnabled(en->get<bool>());
            else
                ctx.Error(where + ".enabled", "expected true or false");
        }
        Remember(entry, c->Id());
        built.push_back({Ref<Component>(c), &entry, path + "." + typeName});
    }
}

void Builder::ReadFields() {
    for (Built& b : built) {
        Component* c = b.component.Get();
        if (!c) continue;
        ctx.where = b.where;
        const Json* entry = b.entry;
        Json patched;
        if (ctx.encoding == RefEncoding::Path) {
            for (const FieldOverride& o : Overrides()) {
                if (o.type != c->TypeName()) continue;
                if (patched.is_null()) patched = *entry;
                patched[o.field] = o.value;
            }
            if (!patched.is_null()) entry = &patched;
        }
        JsonFieldReader reader(*entry, ctx);
        c->Fields(reader);
    }
    ctx.where.clear();
}

void Builder::ResolveReferences(const std::function<GameObject*(const std::string&)>& findInDocument) {
    for (PendingRef& p : ctx.pendingRefs) {
        if (ctx.encoding == RefEncoding::CloneId) {
            auto it = copies.find(p.cloneId);
            // A reference outside the copied tree keeps pointing at the original target.
            *p.slot.id = it != copies.end() ? it->second : ObjectId::FromPacked(p.cloneId);
            if (!Object::Find(*p.slot.id)) *p.slot.id = {};
            continue;
        }
        GameObject* target = findInDocument(p.path);
        if (!target) {
            if (World* w = World::CurrentOrNull())
                for (Scene* s : w->LoadedScenes())
                    if (!target) target = s->FindByPath(p.path);
        }
        if (!target) {
            ++ctx.errors;
            Log::Error(ctx.document + ": " + p.where + ": no object at '" + p.path + "'");
            continue;
        }
        Object* picked = p.slot.pick(target);
        if (!picked) {
            ++ctx.errors;
            Log::Error(ctx.document + ": " + p.where + ": no " + std::string(p.slot.typeName) + " on '" + p.path + "'");
            continue;
        }
        *p.slot.id = picked->Id();
    }
    ctx.pendingRefs.clear();
}

}  // namespace

void SceneDocument::SetFieldOverrides(std::vector<FieldOverride> overrides) { Overrides() = std::move(overrides); }
const std::vector<FieldOverride>& SceneDocument::FieldOverrides() { return Overrides(); }

std::optional<Json> SceneDocument::Parse(std::string_view text, const std::string& documentName) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        Log::Error(documentName + ": malformed JSON at byte " + std::to_string(e.byte) + ": " + e.what());
    }
    return std::nullopt;
}

std::unique_ptr<Scene> SceneDocument::BuildScene(const Json& document, std::string sceneName, const std::string& documentName,
                                                 ResourceStore* resources) {
    auto scene = std::make_unique<Scene>(std::move(sceneName));
    ReadContext ctx;
    ctx.document = documentName;
    ctx.resources = resources;
    auto objects = document.is_object() ? document.find("objects") : document.end();
    if (!document.is_object() || objects == document.end() || !objects->is_array()) {
        ctx.Error("objects", "a scene document needs a list \"objects\"");
        return scene;
    }
    Builder builder(ctx, *scene);
    for (size_t i = 0; i < objects->size(); ++i)
        builder.Build((*objects)[i], nullptr, "objects[" + std::to_string(i) + "]");
    builder.ReadFields();
    builder.ResolveReferences([&](const std::string& path) { return scene->FindByPath(path); });
    return scene;
}

GameObject* SceneDocument::BuildTree(const Json& object, Scene& scene, GameObject* parent, ReadContext& ctx) {
    Builder builder(ctx, scene);
    GameObject* root = builder.Build(object, parent, "root");
    builder.ReadFields();
    builder.ResolveReferences([root](const std::string& path) -> GameObject* {
        if (!root) return nullptr;
        size_t slash = path.find('/');
        if (path.substr(0, slash) != root->Name()) return nullptr;
        return slash == std::string::npos ? root : root->FindChild(path.substr(slash + 1));
    });
    return root;
}

Json SceneDocument::WriteComponentFields(Component& component, const WriteContext& context) {
    Json fields = Json::object();
    JsonFieldWriter writer(fields, context);
    component.Fields(writer);
    return fields;
}

Json SceneDocument::WriteTree(const GameObject& root, const WriteContext& context) {
    bool clone = context.encoding == RefEncoding::CloneId;
    Json o = Json::object();
    if (clone) o["$id"] = root.Id().Packed();
    o["name"] = root.Name();
    if (clone || root.Tag() != "Untagged") o["tag"] = root.Tag();
    if (clone || !root.ActiveSelf()) o["active"] = root.ActiveSelf();
    Json components = Json::array();
    for (auto& c : root.Components()) {
        Json entry = Json::object();
        entry["type"] = std::string(c->TypeName());
        if (clone) entry["$id"] = c->Id().Packed();
        if (!c->Enabled()) entry["enabled"] = false;
        JsonFieldWriter writer(entry, context);
        c->Fields(writer);
        components.push_back(std::move(entry));
    }
    o["components"] = std::move(components);
    if (root.ChildCount() > 0) {
        Json children = Json::array();
        for (size_t i = 0; i < root.ChildCount(); ++i) children.push_back(WriteTree(*root.Child(i), context));
        o["children"] = std::move(children);
    }
    return o;
}

}  // namespace engine
