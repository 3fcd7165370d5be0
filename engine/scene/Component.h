#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/FrameTask.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TaskScheduler.h"

namespace engine {

class FieldVisitor;
class GameObject;
class Transform;

// Declares a component type's registered name; put it in the public part of the class:
//     class Image : public Component { SORVANE_COMPONENT(Image) ... };
#define SORVANE_COMPONENT(Name)                               \
public:                                                       \
    static constexpr std::string_view StaticTypeName = #Name; \
    std::string_view TypeName() const override { return StaticTypeName; }

// A behaviour attached to a scene object. The engine calls, in this order:
//   Awake        when the component is created (for a scene: once every object exists and
//                every reference is resolved), if its object is active in the hierarchy
//   OnEnable     after Awake, and whenever it becomes enabled and active again
//   Start        once, before its first Update
//   Update, LateUpdate   once per frame while enabled and active
//   OnDisable    when it is disabled, its object deactivated, or before OnDestroy
//   OnDestroy    when it or its object is destroyed (at the end of the frame)
// An exception escaping any of these is logged with the type and object name; the frame
// goes on.
class Component : public Object {
public:
    ~Component() override;

    virtual std::string_view TypeName() const = 0;

    // What a component type asks of the object it joins, applied as the object adds it: a
    // RectTransform in place of a plain Transform, and at most one component of the type (a
    // second one is refused with a warning).
    struct Requirements {
        bool rectTransform = false;
        bool onePerObject = false;
    };
    virtual Requirements Needs() const { return {}; }

    // The one declaration of the component's fields: serves loading, cloning and dumping.
    virtual void Fields(FieldVisitor&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    GameObject* GetGameObject() const { return gameObject; }
    Transform* GetTransform() const;
    const std::string& Name() const;  // the object's name

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a frame task owned by this component: its first step runs now. The task stops
    // when stopped through the handle, or when this object is deactivated or destroyed.
    TaskHandle StartTask(FrameTask task);
    void StopTask(TaskHandle handle) { handle.Stop(); }
    void StopAllTasks();

    // "Type on 'object'", for log lines.
    std::string Describe() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool onEnableCalled = false;  // OnEnable ran and OnDisable has not
    bool started = false;
    bool destroyed = false;
    bool startedTasks = false;  // lets a component that never started a task skip the search
};

// Logs the exception being handled (call it inside a catch block) as escaping `callback`.
void LogCallbackException(const Component& component, std::string_view callback);

// Runs one callback of a component: a member function of the component, called on it with
// `args` (`InvokeSafely(*c, "OnApplicationPause", &Component::OnApplicationPause, true)`),
// or any other callable, called with `args`. An exception escaping it gives an error line
// with the component's type, its object's name and `callback`, and goes no further.
template <class Callback, class... Args>
void InvokeSafely(Component& component, std::string_view callback, Callback&& call, Args&&... args) {
    try {
        if constexpr (std::is_member_function_pointer_v<std::remove_cvref_t<Callback>>)
            (component.*call)(std::forward<Args>(args)...);
        else
            call(std::forward<Args>(args)...);
    } catch (...) {
        LogCallbackException(component, callback);
    }
}

}  // namespace engine

#include "engine/scene/GameObject.h"

template <class T>
T* engine::Component::GetComponent() const {
    return gameObject ? gameObject->GetComponent<T>() : nullptr;
}
