#include "engine/scene/World.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TimingMarks.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

namespace engine {

World::World()
    : activeScene(std::make_unique<Scene>("Untitled")), persistentScene(std::make_unique<Scene>("DontDestroyOnLoad")) {
    Time::Reset();
}

World::~World() {
    // Tasks first: their frames may hold pointers into the scenes.
    tasks.Clear();
    sceneLoads.clear();
    activeScene.reset();
    persistentScene.reset();
}

World& World::Current() {
    World* world = ScopedCurrent<World>::Get();
    assert(world && "no World exists");
    return *world;
}

World* World::CurrentOrNull() { return ScopedCurrent<World>::Get(); }

std::vector<Scene*> World::LoadedScenes() { return {activeScene.get(), persistentScene.get()}; }

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    Scene* scene = parent ? parent->GetScene() : activeScene.get();
    if (!scene) scene = activeScene.get();
    GameObject* o = scene->CreateObject(std::move(name), parent);
    o->live = true;
    return o;
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
    return CloneTree(*this, original, parent);
}

GameObject* World::Instantiate(const Template& source, GameObject* parent) {
    return InstantiateTemplate(*this, source, parent);
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyRequested) return;
    object->destroyRequested = true;
    destroyedObjects.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed) return;
    if (component == component->GetGameObject()->GetTransform()) {
        Log::Error("The transform of '" + component->Name() + "' cannot be destroyed; destroy the object instead");
        return;
    }
    destroyedComponents.emplace_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object->Root();
    Scene* home = root->GetScene();
    if (home == persistentScene.get() || !home) return;
    persistentScene->AdoptRoot(home->ReleaseRoot(root));
}

GameObject* World::Find(std::string_view nameOrPath) const {
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (Scene* s : {activeScene.get(), persistentScene.get()}) {
        if (isPath) {
            GameObject* o = s->FindByPath(nameOrPath);
            if (o && o->ActiveInHierarchy()) return o;
            continue;
        }
        GameObject* found = nullptr;
        s->ForEachObject([&](GameObject& o) {
            if (!found && o.Name() == nameOrPath && o.ActiveInHierarchy()) found = &o;
        });
        if (found) return found;
    }
    return nullptr;
}

void World::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    activeScene->ForEachObject(visit);
    persistentScene->ForEachObject(visit);
}

void World::Awaken(const std::vector<GameObject*>& roots) {
    std::vector<Ref<Component>> components;
    for (GameObject* root : roots) {
        root->ForEachInTree([&](GameObject& o) {
            o.live = true;
            for (auto& c : o.components) components.emplace_back(c.get());
        });
    }
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (c && !c->awoken && c->GetGameObject()->ActiveInHierarchy()) {
            c->awoken = true;
            InvokeSafely(*c, "Awake", &Component::Awake);
        }
    }
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (c && c->awoken && c->enabled && !c->onEnableCalled && c->GetGameObject()->ActiveInHierarchy()) {
            c->onEnableCalled = true;
            InvokeSafely(*c, "OnEnable", &Component::OnEnable);
        }
    }
}

void World::ActivateScene(std::unique_ptr<Scene> scene) {
    // The old scene's objects go away first, with their callbacks.
    std::vector<GameObject*> oldRoots;
    for (auto& r : activeScene->Roots()) oldRoots.push_back(r.get());
    for (GameObject* r : oldRoots) DestroyNow(r);
    activeScene = std::move(scene);
    std::vector<GameObject*> roots;
    for (auto& r : activeScene->Roots()) roots.push_back(r.get());
    Awaken(roots);
    sceneStarting = true;
    TimingMarks::Mark("scene-active", activeScene->Name());
}

void World::LoadScene(std::string name) {
    pendingScene = std::move(name);
    hasPendingScene = true;
}

std::unique_ptr<Scene> World::BuildScene(std::string_view name) const {
    if (!sceneProvider) {
        Log::Error("Scene '" + std::string(name) + "' cannot be loaded: no scene provider");
        return nullptr;
    }
    return sceneProvider(name);
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(std::string name) {
    TimingMarks::Mark("scene-load", name);
    std::shared_ptr<SceneLoadOperation> load;
    if (documentSource.read)
        load = std::make_shared<SceneLoadOperation>(std::move(name), documentSource);
    else
        load = std::make_shared<SceneLoadOperation>(name, [this, name] { return BuildScene(name); });
    sceneLoads.push_back(load);
    return load;
}

void World::StepSceneLoads() {
    if (sceneLoads.empty()) return;
    SceneLoadOperation& load = *sceneLoads.front();
    if (auto scene = load.Step(sceneBuildBudget, deterministicLoads)) {
        ActivateScene(std::move(scene));
        load.Finish();
    }
    if (load.IsDone()) sceneLoads.pop_front();
}

std::vector<Ref<Component>> World::CollectActiveComponents() const {
    std::vector<Ref<Component>> out;
    out.reserve(lastCollected);
    auto collect = [&](GameObject& o) {
        if (!o.activeSelf || !o.live) return Walk::SkipChildren;
        // The transform has no per-frame work; skip it.
        for (size_t i = 1; i < o.components.size(); ++i) out.emplace_back(o.components[i].get());
        return Walk::Continue;
    };
    for (auto& r : activeScene->Roots()) r->ForEachInTree(collect);
    for (auto& r : persistentScene->Roots()) r->ForEachInTree(collect);
    lastCollected = out.size();
    return out;
}

void World::Tick(double unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    std::vector<Ref<Component>> components = CollectActiveComponents();
    // Every collected component sits on an active object until an active flag or a parent
    // changes; only then is the walk up the hierarchy needed.
    uint64_t collectedAt = hierarchyChanges;
    sceneStarting = false;
    auto runs = [&](const Component& c) {
        return c.enabled && (hierarchyChanges == collectedAt || c.gameObject->ActiveInHierarchy());
    };
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (c && !c->started && c->awoken && runs(*c)) {
            c->started = true;
            InvokeSafely(*c, "Start", &Component::Start);
        }
    }
    for (auto& hook : beforeUpdateHooks) hook();
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (c && c->started && runs(*c)) InvokeSafely(*c, "Update", &Component::Update);
    }
    tasks.Step();
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (c && c->started && runs(*c)) InvokeSafely(*c, "LateUpdate", &Component::LateUpdate);
    }
    FlushDestroyed();
    if (hasPendingScene) {
        hasPendingScene = false;
        if (auto scene = BuildScene(pendingScene)) ActivateScene(std::move(scene));
    }
    StepSceneLoads();
}

void World::NotifyPause(bool paused) {
    for (auto& ref : CollectActiveComponents())
        if (Component* c = ref.Get()) InvokeSafely(*c, "OnApplicationPause", &Component::OnApplicationPause, paused);
}

void World::NotifyQuit() {
    quitting = true;
    for (auto& ref : CollectActiveComponents())
        if (Component* c = ref.Get()) InvokeSafely(*c, "OnApplicationQuit", &Component::OnApplicationQuit);
}

void World::FlushDestroyed() {
    while (!destroyedObjects.empty() || !destroyedComponents.empty()) {
        auto components = std::move(destroyedComponents);
        destroyedComponents.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyNow(c);
        auto objects = std::move(destroyedObjects);
        destroyedObjects.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyNow(o);
    }
}

void World::DestroyNow(Component* c) {
    if (c->destroyed) return;
    c->destroyed = true;
    c->StopAllTasks();
    if (c->onEnableCalled) {
        c->onEnableCalled = false;
        InvokeSafely(*c, "OnDisable", &Component::OnDisable);
    }
    if (c->awoken) InvokeSafely(*c, "OnDestroy", &Component::OnDestroy);
    GameObject* o = c->GetGameObject();
    auto& list = o->components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            list.erase(it);
            break;
        }
    }
}

void World::DestroyNow(GameObject* object) {
    Ref<GameObject> ref(object);
    std::vector<Ref<Component>> components;
    object->ForEachInTree([&](GameObject& o) {
        o.destroyRequested = true;
        for (auto& c : o.components) components.emplace_back(c.get());
    });
    for (auto& cref : components) {
        Component* c = cref.Get();
        if (!c || c->destroyed) continue;
        c->StopAllTasks();
        if (c->onEnableCalled) {
            c->onEnableCalled = false;
            InvokeSafely(*c, "OnDisable", &Component::OnDisable);
        }
    }
    for (auto& cref : components) {
        Component* c = cref.Get();
        if (!c || c->destroyed) continue;
        c->destroyed = true;
        if (c->awoken) InvokeSafely(*c, "OnDestroy", &Component::OnDestroy);
    }
    if (GameObject* o = ref.Get()) {
        std::unique_ptr<GameObject> owned = o->DetachFromParent();
        owned.reset();
    }
}

}  // namespace engine
