#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) {}

Scene::~Scene() {
    while (!roots.empty()) roots.pop_back();
}

GameObject* Scene::CreateObject(std::string objectName, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(objectName)));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent = parent;
        parent->children.push_back(std::move(object));
    } else {
        AdoptRoot(std::move(object));
    }
    return raw;
}

GameObject* Scene::FindByPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& root : roots) {
        if (root->Name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    for (auto& root : roots) root->ForEachInTree(visit);
}

size_t Scene::ObjectCount() const {
    size_t n = 0;
    ForEachObject([&](GameObject&) { ++n; });
    return n;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> root, size_t index) {
    root->parent = nullptr;
    root->scene = this;
    index = std::min(index, roots.size());
    roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(index), std::move(root));
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* root) {
    auto it = std::find_if(roots.begin(), roots.end(), [root](auto& r) { return r.get() == root; });
    if (it == roots.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    roots.erase(it);
    out->scene = nullptr;
    return out;
}

size_t Scene::RootIndex(const GameObject* root) const {
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == root) return i;
    return 0;
}

void Scene::MoveRoot(const GameObject* root, size_t index) {
    auto owned = ReleaseRoot(const_cast<GameObject*>(root));
    if (owned) AdoptRoot(std::move(owned), index);
}

}  // namespace engine
