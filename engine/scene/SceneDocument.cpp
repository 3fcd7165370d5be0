#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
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
// then every component's fields, then the references between them. The first two passes go
// one object or one component at a time, so that a caller can spread them over frames.
class Builder {
public:
    Builder(ReadContext& context, Scene& target) : ctx(context), scene(target) {}

    // Builds a whole tree at once.
    GameObject* Build(const Json& entry, GameObject* parent, const std::string& where);
    // Queues an entry; entries come out last queued first, each object before its children.
    void Queue(const Json& entry, GameObject* parent, std::string where);
    bool HasQueued() const { return !queued.empty(); }
    // Builds the next queued entry's object with its components and queues its children.
    GameObject* BuildNext();
    // Reads the fields of the next built component; false once every component is read.
    bool ReadNextFields();
    void ResolveReferences(const std::function<GameObject*(const std::string&)>& findInDocument);

private:
    struct Built {
        Ref<Component> component;
        const Json* entry;
        std::string where;
    };
    struct Queued {
        const Json* entry;
        GameObject* parent;
        std::string where;
    };
    void BuildComponents(GameObject& object, const Json& list);
    void Remember(const Json& entry, ObjectId newId);

    ReadContext& ctx;
    Scene& scene;
    std::vector<Queued> queued;
    std::vector<Built> built;
    size_t fieldsRead = 0;
    std::map<uint64_t, ObjectId> copies;  // id in the original tree -> id of the copy
};

void Builder::Remember(const Json& entry, ObjectId newId) {
    auto it = entry.find("$id");
    if (ctx.encoding == RefEncoding::CloneId && it != entry.end() && it->is_number_unsigned())
        copies[it->get<uint64_t>()] = newId;
}

GameObject* Builder::Build(const Json& entry, GameObject* parent, const std::string& where) {
    Queue(entry, parent, where);
    GameObject* root = BuildNext();
    while (HasQueued()) BuildNext();
    return root;
}

void Builder::Queue(const Json& entry, GameObject* parent, std::string where) {
    queued.push_back({&entry, parent, std::move(where)});
}

GameObject* Builder::BuildNext() {
    Queued next = std::move(queued.back());
    queued.pop_back();
    const Json& entry = *next.entry;
    GameObject* parent = next.parent;
    const std::string& where = next.where;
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
    if (auto it = entry.find("layer"); it != entry.end()) {
        if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < 32)
            object->SetLayer(static_cast<int>(it->get<int64_t>()));
        else
            ctx.Error(path + ".layer", "expected a layer number from 0 to 31");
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
            // Queued backwards, so that they come out in sibling order.
            for (size_t i = it->size(); i-- > 0;)
                Queue((*it)[i], object, path + ".children[" + std::to_string(i) + "]");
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
        Component* c =
            typeName == "Transform" ? static_cast<Component*>(object.GetTransform()) : object.AddComponent(typeName);
        if (!c) {
            ctx.Error(where, ComponentRegistry::IsRegistered(typeName)
                                 ? "a second " + typeName + " on this object is not allowed"
                                 : "unknown component type '" + typeName + "'");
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

bool Builder::ReadNextFields() {
    if (fieldsRead == built.size()) {
        ctx.where.clear();
        return false;
    }
    Built& b = built[fieldsRead++];
    Component* c = b.component.Get();
    if (!c) return true;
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
    return true;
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

std::unique_ptr<Scene> SceneDocument::BuildScene(const Json& document, std::string sceneName,
                                                 const std::string& documentName, ResourceStore* resources) {
    SceneBuild build(document, std::move(sceneName), documentName, resources);
    build.Step([] { return true; });
    return build.TakeScene();
}

GameObject* SceneDocument::BuildTree(const Json& object, Scene& scene, GameObject* parent, ReadContext& ctx) {
    Builder builder(ctx, scene);
    GameObject* root = builder.Build(object, parent, "root");
    while (builder.ReadNextFields()) {
    }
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
    if (clone || root.Layer() != 0) o["layer"] = root.Layer();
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

struct SceneBuild::State {
    State(std::string sceneName, std::string documentName, ResourceStore* resources)
        : scene(std::make_unique<Scene>(std::move(sceneName))), builder(ctx, *scene) {
        ctx.document = std::move(documentName);
        ctx.resources = resources;
    }

    // One unit of work; false when none is left.
    bool DoUnit();

    ReadContext ctx;
    std::unique_ptr<Scene> scene;
    Builder builder;
    size_t unitsDone = 0;
    size_t unitsTotal = 1;  // the references
    bool resolved = false;
};

namespace {
// Every object entry and component entry of a list of object entries, with their children.
size_t CountUnits(const Json& entries) {
    size_t units = 0;
    for (const Json& entry : entries) {
        ++units;
        if (!entry.is_object()) continue;
        if (auto it = entry.find("components"); it != entry.end() && it->is_array()) units += it->size();
        if (auto it = entry.find("children"); it != entry.end() && it->is_array()) units += CountUnits(*it);
    }
    return units;
}
}  // namespace

bool SceneBuild::State::DoUnit() {
    if (builder.HasQueued()) {
        builder.BuildNext();
    } else if (builder.ReadNextFields()) {
    } else if (!resolved) {
        Scene* built = scene.get();
        builder.ResolveReferences([built](const std::string& path) { return built->FindByPath(path); });
        resolved = true;
    } else {
        return false;
    }
    ++unitsDone;
    return true;
}

SceneBuild::SceneBuild(const Json& document, std::string sceneName, std::string documentName, ResourceStore* resources)
    : state(std::make_unique<State>(std::move(sceneName), std::move(documentName), resources)) {
    auto objects = document.is_object() ? document.find("objects") : document.end();
    if (!document.is_object() || objects == document.end() || !objects->is_array()) {
        state->ctx.Error("objects", "a scene document needs a list \"objects\"");
        state->resolved = true;
        return;
    }
    state->unitsTotal += CountUnits(*objects);
    // Queued backwards, so that the roots come out in document order.
    for (size_t i = objects->size(); i-- > 0;)
        state->builder.Queue((*objects)[i], nullptr, "objects[" + std::to_string(i) + "]");
}

SceneBuild::~SceneBuild() = default;

bool SceneBuild::Step(const std::function<bool()>& more) {
    while (state->DoUnit() && more()) {
    }
    return Done();
}

bool SceneBuild::Done() const { return state->resolved; }

float SceneBuild::Progress() const {
    if (Done()) return 1;
    // Units whose entries turned out to be unusable are never done; stay below 1 regardless.
    float share = static_cast<float>(state->unitsDone) / static_cast<float>(state->unitsTotal);
    return std::min(share, std::nextafter(1.0f, 0.0f));
}

std::unique_ptr<Scene> SceneBuild::TakeScene() { return Done() ? std::move(state->scene) : nullptr; }

}  // namespace engine
