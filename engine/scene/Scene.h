#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A set of root objects with their trees. A scene that is still being built (by a loader)
// holds objects that are not live: no callbacks run on them until the world activates the
// scene.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }

    // Creates an object that is not live yet, as a root or under `parent` (which must
    // belong to this scene).
    GameObject* CreateObject(std::string objectName, GameObject* parent = nullptr);
    // Finds an object by path from a root ("Canvas/TopBar/Play").
    GameObject* FindByPath(std::string_view path) const;
    // Depth-first from each root in turn, parents before children, in sibling order
    // (GameObject::ForEachInTree).
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;
    size_t ObjectCount() const;

    void AdoptRoot(std::unique_ptr<GameObject> root, size_t index = SIZE_MAX);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* root);
    size_t RootIndex(const GameObject* root) const;
    void MoveRoot(const GameObject* root, size_t index);

private:
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace engine
