#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

// Base of the app's long-lived components: a component class T derives from Singleton<T>
// and is reached from anywhere through T::Instance(), which finds the one T in the loaded
// scenes or, when there is none, creates an object "(singleton) T" that survives scene
// changes.
//
//     class AudioController : public Singleton<AudioController> {
//         SORVANE_COMPONENT(AudioController)
//         ...
//     };
//
// Once the application quits, Instance() no longer creates anything and returns null. The
// quit is seen in two ways: this base's OnApplicationQuit raises the class's flag (a derived
// class that overrides OnApplicationQuit calls Singleton<T>::OnApplicationQuit() first), and
// Instance() also reads the world's quitting state, so that a late access during shutdown
// never creates an object, even for a class whose component is absent or did not chain up.
template <class T>
class Singleton : public engine::Component {
public:
    // The instance of T, or null while the application quits. The pointer is valid for the
    // current call; keep an engine::Ref<T> across frames.
    static T* Instance();

    void OnApplicationQuit() override { RaiseQuitting(); }

protected:
    Singleton() = default;

private:
    // The class's record in one world (World::State): each world begins with no cached
    // instance and the flag lowered.
    struct Record {
        engine::Ref<T> instance;
        bool applicationIsQuitting = false;
    };

    static bool IsQuitting(engine::World& world);
    static void RaiseQuitting();
    static T* Search(engine::World& world);
    static T* Create(engine::World& world);
    static std::string ClassName() { return std::string(T::StaticTypeName); }

    // Recursive: T's Awake runs inside the creation step and may itself read Instance().
    static inline std::recursive_mutex thisLock;
};

template <class T>
T* Singleton<T>::Instance() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;  // no scene exists to search or to create in
    if (IsQuitting(*world)) {
        engine::Log::Warning("[Singleton] Instance '" + ClassName() +
                             "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> lock(thisLock);
    Record& record = world->State<Record>();
    if (!record.instance) {
        T* found = Search(*world);
        record.instance = found ? found : Create(*world);
    }
    return record.instance.Get();
}

template <class T>
bool Singleton<T>::IsQuitting(engine::World& world) {
    return world.IsQuitting() || world.State<Record>().applicationIsQuitting;
}

template <class T>
void Singleton<T>::RaiseQuitting() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return;
    std::lock_guard<std::recursive_mutex> lock(thisLock);
    world->State<Record>().applicationIsQuitting = true;
}

template <class T>
T* Singleton<T>::Search(engine::World& world) {
    std::vector<T*> active = world.FindObjectsOfType<T>();
    if (active.size() >= 2)
        engine::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
            "the scene might fix it.");
    return active.empty() ? nullptr : active.front();
}

template <class T>
T* Singleton<T>::Create(engine::World& world) {
    engine::GameObject* object = world.CreateObject("(singleton) " + ClassName());
    // The component's Awake and OnEnable run while it is added.
    T* created = object->AddComponent<T>();
    world.DontDestroyOnLoad(object);
    engine::Log::Info("[Singleton] An instance of " + ClassName() + " is needed in the scene, so '" + object->Name() +
                      "' was created with DontDestroyOnLoad.");
    return created;
}
