#include "engine/scene/Component.h"

#include "engine/core/DescribeException.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::GetTransform() const { return gameObject ? gameObject->GetTransform() : nullptr; }

const std::string& Component::Name() const {
    static const std::string none;
    return gameObject ? gameObject->Name() : none;
}

bool Component::IsActiveAndEnabled() const { return enabled && gameObject && gameObject->ActiveInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!gameObject || !gameObject->IsLive() || !gameObject->ActiveInHierarchy() || !awoken) return;
    if (value && !onEnableCalled) {
        onEnableCalled = true;
        InvokeSafely(*this, "OnEnable", &Component::OnEnable);
    } else if (!value && onEnableCalled) {
        onEnableCalled = false;
        InvokeSafely(*this, "OnDisable", &Component::OnDisable);
    }
}

TaskHandle Component::StartTask(FrameTask task) {
    if (!gameObject || !gameObject->ActiveInHierarchy()) {
        Log::Warning("A task could not be started because '" + Name() + "' is inactive");
        return {};
    }
    Ref<Component> self(this);
    TaskScheduler::Owner owner{Id(),
                               [self] {
                                   Component* c = self.Get();
                                   return c && !c->destroyed && c->gameObject && c->gameObject->ActiveInHierarchy();
                               },
                               [self] { return self ? self->Describe() : std::string("a destroyed component"); }};
    startedTasks = true;
    return World::Current().Tasks().Start(std::move(owner), std::move(task));
}

void Component::StopAllTasks() {
    if (!startedTasks) return;
    if (World* w = World::CurrentOrNull()) w->Tasks().StopAllOf(Id());
}

std::string Component::Describe() const { return std::string(TypeName()) + " on '" + Name() + "'"; }

void LogCallbackException(const Component& component, std::string_view callback) {
    Log::Error("Exception in " + std::string(component.TypeName()) + "." + std::string(callback) + " on '" +
               component.Name() + "': " + DescribeException());
}

}  // namespace engine
