#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    auto t = std::make_unique<Transform>();
    t->gameObject = this;
    t->awoken = true;
    transform = t.get();
    components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components, so that nothing sees a half-destroyed parent.
    children.clear();
    while (!components.empty()) components.pop_back();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent)
        if (!o->activeSelf) return false;
    return true;
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->parent) o = o->parent;
    return o;
}

Scene* GameObject::GetScene() const {
    const GameObject* o = this;
    while (o->parent) o = o->parent;
    return o->scene;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    bool before = ActiveInHierarchy();
    activeSelf = value;
    if (World* world = World::CurrentOrNull()) world->NoteHierarchyChange();
    bool after = ActiveInHierarchy();
    if (before != after && live) ApplyHierarchyActivation(after);
}

void GameObject::ApplyHierarchyActivation(bool nowActive) {
    if (nowActive) {
        // The wake-up pass walks the whole tree itself and skips what stays inactive.
        if (World* world = World::CurrentOrNull()) world->Awaken({this});
        return;
    }
    // Only objects whose own flag is on change their state with this one.
    std::vector<Ref<Component>> leaving;
    ForEachInTree([&](GameObject& o) {
        if (&o != this && !o.activeSelf) return Walk::SkipChildren;
        for (auto& c : o.components) leaving.emplace_back(c.get());
        return Walk::Continue;
    });
    for (auto& ref : leaving) {
        Component* c = ref.Get();
        if (!c) continue;
        c->StopAllTasks();
        if (c->onEnableCalled && !c->GetGameObject()->ActiveInHierarchy()) {
            c->onEnableCalled = false;
            InvokeSafely(*c, "OnDisable", &Component::OnDisable);
        }
    }
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* o = this;
    while (!path.empty() && o) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : o->children)
            if (c->name == part) {
                next = c.get();
                break;
            }
        o = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(o);
}

std::string GameObject::Path() const {
    std::string p = name;
    for (const GameObject* o = parent; o; o = o->parent) p = o->name + "/" + p;
    return p;
}

size_t GameObject::SiblingIndex() const {
    if (parent) {
        for (size_t i = 0; i < parent->children.size(); ++i)
            if (parent->children[i].get() == this) return i;
        return 0;
    }
    return scene ? scene->RootIndex(this) : 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    if (!parent) {
        if (scene) scene->MoveRoot(this, index);
        return;
    }
    auto& list = parent->children;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (!parent) return scene ? scene->ReleaseRoot(this) : nullptr;
    auto& list = parent->children;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    parent = nullptr;
    return self;
}

void GameObject::AttachTo(GameObject* newParent, std::unique_ptr<GameObject> self) {
    if (newParent) {
        parent = newParent;
        scene = nullptr;
        newParent->children.push_back(std::move(self));
    }
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent) return;
    for (GameObject* o = newParent; o; o = o->parent) {
        if (o == this) {
            Log::Error("'" + name + "' cannot become a child of itself or of its own descendant");
            return;
        }
    }
    Vec3 worldPosition = transform->Position();
    Quat worldRotation = transform->Rotation();
    Vec3 worldScale = transform->LossyScale();
    bool wasActive = ActiveInHierarchy();
    Scene* home = GetScene();

    std::unique_ptr<GameObject> self = DetachFromParent();
    if (!self) return;
    if (World* world = World::CurrentOrNull()) world->NoteHierarchyChange();
    if (newParent) {
        AttachTo(newParent, std::move(self));
    } else if (home) {
        home->AdoptRoot(std::move(self));
    }

    if (keepWorld) {
        transform->SetPosition(worldPosition);
        transform->SetRotation(worldRotation);
        Vec3 parentScale = parent ? parent->transform->LossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        transform->SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                  safeDiv(worldScale.z, parentScale.z)});
    }
    bool nowActive = ActiveInHierarchy();
    if (live && wasActive != nowActive) ApplyHierarchyActivation(nowActive);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component::Requirements needs = component->Needs();
    if (needs.onePerObject) {
        for (const auto& c : components) {
            if (c->TypeName() != component->TypeName()) continue;
            Log::Warning("'" + name + "' already has a " + std::string(c->TypeName()) +
                         ", which allows one per object; the second is not added");
            return nullptr;
        }
    }
    if (needs.rectTransform && !dynamic_cast<RectTransform*>(transform))
        ReplaceTransform(std::make_unique<RectTransform>());
    Component* raw = component.get();
    raw->gameObject = this;
    components.push_back(std::move(component));
    if (live && ActiveInHierarchy()) {
        Ref<Component> ref(raw);
        raw->awoken = true;
        InvokeSafely(*raw, "Awake", &Component::Awake);
        if (ref && raw->enabled && !raw->onEnableCalled && ActiveInHierarchy()) {
            raw->onEnableCalled = true;
            InvokeSafely(*raw, "OnEnable", &Component::OnEnable);
        }
        return ref.Get();
    }
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    std::unique_ptr<Component> c = ComponentRegistry::Create(typeName);
    if (!c) return nullptr;
    if (auto* t = dynamic_cast<Transform*>(c.get())) {
        c.release();
        ReplaceTransform(std::unique_ptr<Transform>(t));
        return t;
    }
    return Attach(std::move(c));
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    replacement->CopyPlacementFrom(*transform);
    replacement->gameObject = this;
    replacement->awoken = true;
    transform = replacement.get();
    components[0] = std::move(replacement);
}

}  // namespace engine
