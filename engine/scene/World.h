#pragma once
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ScopedCurrent.h"
#include "engine/core/TaskScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoadOperation.h"

namespace engine {

class Template;

// The running scene world: the active scene, the scene of objects that survive scene
// changes, the frame tasks, the deferred destruction and the frame loop. One world exists
// at a time (a test creates its own); World::Current() reaches it (see ScopedCurrent).
//
// One frame (Tick): the clock advances; components that are active and enabled and have not
// started run Start; the before-update hooks run (input, pointer events); every active,
// enabled component runs Update; frame tasks whose wait is
// over resume; LateUpdate runs; objects and components destroyed during the frame go away;
// a requested scene change happens; the oldest background scene load does its frame's work
// (and may activate its scene).
class World {
public:
    // Builds a scene (objects not live) for a scene name; null if it cannot be built.
    using SceneProvider = std::function<std::unique_ptr<Scene>(std::string_view name)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    Scene& ActiveScene() { return *activeScene; }
    Scene& PersistentScene() { return *persistentScene; }
    std::vector<Scene*> LoadedScenes();

    // A new live, active object in the active scene (or under `parent`).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Copies an object tree; references inside the tree point at the copies. The copy runs
    // Awake and OnEnable at once.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& source, GameObject* parent = nullptr);
    // Deferred to the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Moves the object's root into the persistent scene, so it survives scene changes.
    void DontDestroyOnLoad(GameObject* object);

    // An active object by name, or by path when the text holds a '/'.
    GameObject* Find(std::string_view nameOrPath) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;

    // Replaces the active scene with a built one: the old scene's objects are destroyed, then
    // the new scene's components run every Awake, then every OnEnable; Start comes before
    // their first Update.
    void ActivateScene(std::unique_ptr<Scene> scene);
    // Whether the active scene was activated after this frame's Start pass, so that its
    // components have not started yet: its picture is complete from the next frame on.
    bool SceneStarting() const { return sceneStarting; }
    void SetSceneProvider(SceneProvider provider) { sceneProvider = std::move(provider); }
    // Direct load: the scene is built and activated at the end of this frame.
    void LoadScene(std::string name);
    std::unique_ptr<Scene> BuildScene(std::string_view name) const;
    // Background load: the document comes from the document source (read on a worker thread,
    // built a slice per frame), or, without a source, from the scene provider in one go.
    // Loads run one after the other, in the order they were asked for.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string name);
    // Whether a background load is under way.
    bool LoadingScenes() const { return !sceneLoads.empty(); }
    void SetSceneDocumentSource(SceneDocumentSource source) { documentSource = std::move(source); }
    // The main-thread time a background load may spend building per frame (at least one
    // object or component is built every frame, whatever the budget).
    void SetSceneBuildBudget(std::chrono::steady_clock::duration budget) { sceneBuildBudget = budget; }
    // For runs that must repeat frame for frame (headless sessions, tests): a background load
    // then waits for its document at its first step and builds it whole, so that it takes the
    // same frames on any machine.
    void SetSceneLoadsDeterministic(bool deterministic) { deterministicLoads = deterministic; }

    void Tick(double unscaledDelta);
    // Runs every frame after the Start pass and before Update (input and pointer events).
    void AddBeforeUpdateHook(std::function<void()> hook) { beforeUpdateHooks.push_back(std::move(hook)); }
    void NotifyPause(bool paused);
    void NotifyQuit();
    bool IsQuitting() const { return quitting; }

    TaskScheduler& Tasks() { return tasks; }
    // State that the layers above the scene keep per world (the canvas scaling that cameras
    // follow, the event system, the app's record of each singleton class): one T per world,
    // made on first use (from the world, when T takes one), gone with the world after its
    // scenes. A new world starts without any.
    template <class T>
    T& State();
    // Called when an object's own active flag or its parent changes: a frame re-checks
    // whether its components are still active only after such a change.
    void NoteHierarchyChange() { ++hierarchyChanges; }

    // Makes a scene's (or a tree's) objects live and runs Awake, then OnEnable.
    void Awaken(const std::vector<GameObject*>& roots);

private:
    friend class GameObject;
    void FlushDestroyed();
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    std::vector<Ref<Component>> CollectActiveComponents() const;
    void StepSceneLoads();

    TaskScheduler tasks;
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    std::vector<Ref<GameObject>> destroyedObjects;
    std::vector<Ref<Component>> destroyedComponents;
    SceneProvider sceneProvider;
    SceneDocumentSource documentSource;
    std::deque<std::shared_ptr<SceneLoadOperation>> sceneLoads;
    std::chrono::steady_clock::duration sceneBuildBudget = std::chrono::milliseconds(5);
    bool deterministicLoads = false;
    std::vector<std::function<void()>> beforeUpdateHooks;
    std::string pendingScene;
    bool hasPendingScene = false;
    bool quitting = false;
    bool sceneStarting = false;
    uint64_t hierarchyChanges = 0;
    mutable size_t lastCollected = 0;  // the size of the last collection, to reserve for the next
    std::unordered_map<std::type_index, std::shared_ptr<void>> states;
    ScopedCurrent<World> current{*this};  // last: current once built, until torn down
};

template <class T>
T& World::State() {
    std::shared_ptr<void>& slot = states[std::type_index(typeid(T))];
    if (!slot) {
        if constexpr (std::is_constructible_v<T, World&>)
            slot = std::make_shared<T>(*this);
        else
            slot = std::make_shared<T>();
    }
    return *static_cast<T*>(slot.get());
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject([&](GameObject& o) {
        if (!includeInactive && !o.ActiveInHierarchy()) return;
        for (T* c : o.GetComponents<T>()) out.push_back(c);
    });
    return out;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (found || (!includeInactive && !o.ActiveInHierarchy())) return;
        found = o.GetComponent<T>();
    });
    return found;
}

}  // namespace engine
