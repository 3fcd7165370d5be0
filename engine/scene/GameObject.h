#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Scene;
class Transform;

// What a visitor of GameObject::ForEachInTree returns to steer the walk.
enum class Walk {
    Continue,      // go on, into this object's children
    SkipChildren,  // go on, but not below this object
    Stop,          // end the walk here
};

// A scene object: a name, a tag, an own active flag, a parent, ordered children and
// components. Every object has a Transform (or RectTransform) as its first component.
// Objects are created through World::CreateObject or Instantiate and destroyed through
// World::Destroy, which takes effect at the end of the frame.
class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Which cameras draw its renderers (0..31; cameras choose layers by their culling mask).
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    // Runs OnEnable/OnDisable down the hierarchy for the objects whose state changes.
    void SetActive(bool value);

    GameObject* Parent() const { return parent; }
    GameObject* Root();
    size_t ChildCount() const { return children.size(); }
    GameObject* Child(size_t index) const { return index < children.size() ? children[index].get() : nullptr; }
    // Finds a descendant by a path relative to this object ("Panel/Label").
    GameObject* FindChild(std::string_view path) const;
    // Visits this object and every object below it, depth-first, parents before children, in
    // sibling order. The visitor takes the object and returns a Walk, or nothing to visit every
    // object. It may change the objects it visits but not the shape of the tree.
    template <class Visitor>
    void ForEachInTree(Visitor&& visit) {
        WalkFrom(*this, visit);
    }
    template <class Visitor>
    void ForEachInTree(Visitor&& visit) const {
        WalkFrom(*this, visit);
    }
    // Moves this object under `newParent` (null: a root of its scene) at the end of its
    // children. With keepWorld the world placement stays as it was.
    void SetParent(GameObject* newParent, bool keepWorld = true);
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    // "Canvas/TopBar/Play": the names from the scene root down to this object.
    std::string Path() const;
    Scene* GetScene() const;

    Transform* GetTransform() const { return transform; }

    // Adds a component with what its type needs (Component::Needs); null when the object
    // refuses it (a second one of a type that allows one per object).
    template <class T>
    T* AddComponent();
    // Adds a component created by the registry (by its registered type name); null if unknown
    // or refused.
    Component* AddComponent(std::string_view typeName);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // The first T on this object or below it (inactive objects only if asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    bool IsDestroyRequested() const { return destroyRequested; }
    // False while a loader is still building the object: no callbacks run on it yet.
    bool IsLive() const { return live; }

private:
    friend class World;
    friend class Scene;
    explicit GameObject(std::string name);

    Component* Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> replacement);
    std::unique_ptr<GameObject> DetachFromParent();
    void AttachTo(GameObject* newParent, std::unique_ptr<GameObject> self);
    void ApplyHierarchyActivation(bool nowActive);
    template <class Self, class Visitor>
    static void WalkFrom(Self& root, Visitor& visit);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool live = false;  // false while a loader is still building the object
    bool destroyRequested = false;
    GameObject* parent = nullptr;
    Scene* scene = nullptr;  // set on roots only
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    if constexpr (std::is_base_of_v<Transform, T>) {
        auto replacement = std::make_unique<T>();
        T* raw = replacement.get();
        ReplaceTransform(std::move(replacement));
        return raw;
    } else {
        return static_cast<T*>(Attach(std::make_unique<T>()));
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class Self, class Visitor>
void GameObject::WalkFrom(Self& root, Visitor& visit) {
    std::vector<Self*> stack{&root};
    while (!stack.empty()) {
        Self* o = stack.back();
        stack.pop_back();
        Walk step = Walk::Continue;
        if constexpr (std::is_void_v<std::invoke_result_t<Visitor&, Self&>>)
            visit(*o);
        else
            step = visit(*o);
        if (step == Walk::Stop) return;
        if (step == Walk::SkipChildren) continue;
        for (auto it = o->children.rbegin(); it != o->children.rend(); ++it) stack.push_back(it->get());
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInTree([&](const GameObject& o) {
        // Below the start, an object is active in the hierarchy when its own flag is on.
        bool active = &o == this ? ActiveInHierarchy() : o.activeSelf;
        if (!includeInactive && !active) return Walk::SkipChildren;
        found = o.GetComponent<T>();
        return found ? Walk::Stop : Walk::Continue;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine

#include "engine/scene/Component.h"
